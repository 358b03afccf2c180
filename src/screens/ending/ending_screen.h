#pragma once
// The screen that closes a run: the ending with its chips, the charm reward
// of the poor scholar's reward endings and the biography. Requests only; the
// root decides where they lead.

#include <QCborMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "screens/ending/ending_view.h"

class CoverImage;
class QLabel;
class QScrollArea;
class QVBoxLayout;
namespace ui {
class ElidedLabel;
class FlowLayout;
class StyledButton;
class StyledPanel;
}  // namespace ui

class EndingScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr double ENDING_BG_TEXTURE_ALPHA_DARK = 0.24;
  static constexpr const char* SUPPRESS_META = "scroll_touch_drag_suppress_until_ms";
  static constexpr const char* BG_TEXTURE_PATH = "assets/Texture/MainHall.webp";

  explicit EndingScreen(QWidget* parent = nullptr);

  void show_ending(const QCborMap& ending);
  void show_biography(const QString& text);

  // The ending last shown, a deep copy with its placeholders filled.
  QCborMap current_ending;
  bool showing_kuixing_reward = false;
  bool showing_biography = false;
  // "返回选择", made the first time an ending offers it.
  QPointer<ui::StyledButton> back_button;

  // The chips as shown, in order.
  QStringList stat_chip_texts() const;
  QStringList tag_chip_texts() const;
  QScrollArea* page() const { return page_; }

 Q_SIGNALS:
  void play_again();
  void back_to_choices();
  void biography_requested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _build();
  QCborValue _apply_city_placeholders(const QCborValue& value) const;
  void _on_play_again_pressed();
  void _on_biography_pressed();
  void _on_back_pressed();
  void _show_kuixing_reward(const QCborMap& reward);
  void _set_view_texts(const QString& badge, const QString& title, const QString& emotion, const QString& narrative);
  void _set_comment(const QString& heading, const QString& body);
  void _clear_chips();
  void _make_chips();
  QWidget* _make_chip(const ending_view::Chip& chip, int min_width);
  void _scroll_to_top_next_frame(std::function<void()> then = {});
  void _ensure_back_button();
  void _apply_responsive_layout();
  void _apply_theme();
  void _rebuild_gradient();
  void _style_action_button(ui::StyledButton* b);
  void _apply_font_scale();
  bool _suppressed() const;
  ending_view::Metrics _metrics() const;

  ui::StyledPanel* background_ = nullptr;
  CoverImage* bg_texture_ = nullptr;
  QScrollArea* page_ = nullptr;
  QWidget* column_ = nullptr;
  QVBoxLayout* column_layout_ = nullptr;
  QLabel* badge_ = nullptr;
  ui::ElidedLabel* title_ = nullptr;
  ui::ElidedLabel* emotion_ = nullptr;
  QWidget* header_gap_ = nullptr;
  ui::ElidedLabel* narrative_ = nullptr;
  QWidget* comment_gap_top_ = nullptr;
  QLabel* comment_label_ = nullptr;
  ui::ElidedLabel* comment_ = nullptr;
  QWidget* comment_gap_bottom_ = nullptr;
  QLabel* stats_title_ = nullptr;
  QWidget* stats_container_ = nullptr;
  ui::FlowLayout* stats_flow_ = nullptr;
  QLabel* tags_title_ = nullptr;
  QWidget* tags_container_ = nullptr;
  ui::FlowLayout* tags_flow_ = nullptr;
  QWidget* action_buttons_ = nullptr;
  ui::StyledButton* biography_button_ = nullptr;
  ui::StyledButton* play_again_button_ = nullptr;
  // Bumped by every view change, so a step waiting a frame for an older view
  // does nothing.
  int view_serial_ = 0;
};
