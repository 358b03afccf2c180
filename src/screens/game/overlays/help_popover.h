#pragma once
// The small panel a "?" button opens beside itself: a title and a text over
// an invisible catcher that covers the screen. The next primary press
// anywhere closes it, on the panel too, and acts on nothing beneath.

#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "screens/game/scene/scene_nodes.h"

class QLabel;
namespace ui {
class ElidedLabel;
}

namespace help_popover {

constexpr int DESKTOP_WIDTH = 360;
constexpr int DESKTOP_PADDING = 16;
// The popover's width: 360, or on phones in portrait 0.72 of the viewport
// held between 680 and 900.
double width(bool mobile_portrait, double viewport_width);
// The panel's top-left corner beside the button, both in the viewport's
// coordinates.
QPointF place(const QSizeF& panel, const QRectF& button, const QSizeF& viewport, bool mobile_portrait);

}  // namespace help_popover

class HelpPopover : public scene::ColorRect {
  Q_OBJECT
 public:
  static constexpr const char* NAME = "HelpOverlay";

  // Built hidden over the whole screen; the panel shows one frame later,
  // measured and placed against target_btn.
  HelpPopover(QWidget* screen, QWidget* target_btn, const QString& title, const QString& text, bool mobile_portrait);

  ui::StyledPanel* panel() const { return panel_; }
  QLabel* title_label() const { return title_; }
  ui::ElidedLabel* body_label() const { return body_; }
  // Discarded at the end of the frame; the name goes at once.
  void close();

 protected:
  bool event(QEvent* event) override;

 private:
  void size_and_place();

  QPointer<QWidget> target_;
  bool portrait_ = false;
  int width_ = help_popover::DESKTOP_WIDTH;
  ui::StyledPanel* panel_ = nullptr;
  QLabel* title_ = nullptr;
  ui::ElidedLabel* body_ = nullptr;
};
