#pragma once
// The backdrop of every title popup: dims the screen, takes every pointer
// event, and either closes on a press that lands on it (settings, about) or
// ignores it (policy, consent). Touches on the panel pass on as mouse events,
// so its buttons and its scrolling text answer a finger.

#include <QColor>
#include <functional>

#include "ui/blocking_overlay.h"

class QLabel;
class QVBoxLayout;
namespace ui {
class StyledPanel;
}

namespace title {

class TitleScreen;

class TitlePopup : public ui::BlockingOverlay {
  Q_OBJECT
 public:
  TitlePopup(TitleScreen* host, const QString& name, const QColor& dim, bool close_on_backdrop_press);

  TitleScreen* host() const { return host_; }
  // Sets the panel at a size fixed now: the popup keeps it until it closes.
  void set_fixed_panel(QWidget* panel, QSize size);
  // Sets the panel at the size measure gives from what the panel holds now.
  // The phone's font scaling grows the texts, buttons and spacings after the
  // popup is built, so the size is measured again each time it has run.
  void set_measured_panel(QWidget* panel, std::function<QSize()> measure);
  // Measures the panel again and sets it, within the screen.
  void fit_panel_to_screen();

 protected:
  struct TitledPanel {
    ui::StyledPanel* panel;
    QVBoxLayout* column;
    QLabel* title;
  };
  // The popups' panel: padded column under a centred bold heading.
  TitledPanel make_titled_panel(const QString& heading, int pad, int spacing, int title_px);

  bool event(QEvent* event) override;

 private:
  bool lands_on_panel(const QEvent* event) const;
  TitleScreen* host_;
  bool close_on_press_;
  std::function<QSize()> measure_;
};

}  // namespace title
