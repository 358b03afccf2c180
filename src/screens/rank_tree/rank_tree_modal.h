#pragma once
// The rank ladders over the current screen, with the run's place on them:
// the examination ladder while the player has no office, else the five
// career ladders as tabs, opening on the player's route. Reads the run and
// changes nothing. A press on the dimmed area or the close button hides it.

#include <QHash>
#include <QString>

#include "ui/blocking_overlay.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QHBoxLayout;
namespace ui {
class StyledButton;
class StyledPanel;
}  // namespace ui

class RankTreeModal : public ui::BlockingOverlay {
  Q_OBJECT
 public:
  static constexpr double MOBILE_PANEL_WIDTH_RATIO = 0.96;
  static constexpr double MOBILE_PANEL_HEIGHT_RATIO = 0.78;
  static constexpr int MOBILE_TITLE_FONT_SIZE = 67;
  static constexpr int MOBILE_SUBTITLE_FONT_SIZE = 34;
  static constexpr int MOBILE_RANK_FONT_SIZE = 34;
  static constexpr int MOBILE_CELL_FONT_SIZE = 38;
  static constexpr int MOBILE_CLOSE_BUTTON_HEIGHT = 74;
  static constexpr int MOBILE_CLOSE_FONT_SIZE = 43;

  explicit RankTreeModal(QWidget* parent = nullptr);

  void open_modal();
  void close_modal();

  QString _current_mode;
  QString _active_tab;
  QHash<QString, ui::StyledButton*> _tab_buttons;

  bool exam_mode() const { return _current_mode == QLatin1String("keju"); }
  void _switch_tab(const QString& key);
  QWidget* panel_widget() const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _build_tabs();
  void _update_tab_styles();
  void _build_path_content();
  void _apply_styles();
  void _apply_responsive_layout();
  bool _is_mobile_portrait() const;
  bool _outside_panel(const QPointF& pos) const;
  void _fit_content();
  void _apply_font_scale();

  QWidget* overlay_ = nullptr;
  ui::StyledPanel* panel_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QLabel* route_hint_ = nullptr;
  QWidget* tab_bar_ = nullptr;
  QHBoxLayout* tab_layout_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  QVBoxLayout* content_layout_ = nullptr;
  QWidget* legend_ = nullptr;
  ui::StyledButton* close_ = nullptr;
};
