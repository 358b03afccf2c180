#pragma once
// The last menu before a run: the starting timeline chosen from large cards
// and the difficulty from a dropdown at the top right. Confirm sends the
// timeline; the difficulty is written to the run state when it is picked.

#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "screens/timeline/mode_selector.h"
#include "ui/styled_button.h"

class CoverImage;
class TimelineCard;

class TimelineScreen : public QWidget {
  Q_OBJECT
 public:
  // Wide layout: side margin, gap between cards, room for three cards.
  static constexpr int WIDE_SIDE_MARGIN = 56;
  // Space kept above and below the mode button when it stands over the header.
  static constexpr int MODE_BUTTON_GAP = 12;
  static constexpr int WIDE_CARD_GAP = 28;
  static constexpr int CARD_ROW_NEEDED = 3 * 320;
  static constexpr int MOBILE_TIMELINE_YEAR_FONT_SIZE = 22;
  static constexpr int MOBILE_TIMELINE_ERA_FONT_SIZE = 38;
  static constexpr int MOBILE_TIMELINE_SUB_FONT_SIZE = 28;
  static constexpr int MOBILE_TIMELINE_DESC_FONT_SIZE = 23;
  static constexpr int MOBILE_TIMELINE_BADGE_FONT_SIZE = 20;
  static constexpr const char* LOCKED_TIMELINE = "zhaolan_17";

  explicit TimelineScreen(QWidget* parent = nullptr);

  // Written by the root before it shows the screen, and by a card press.
  QString selected_timeline = QStringLiteral("wanli");
  // The card under the mouse; wide layout only.
  QString hovered_timeline;
  double _card_scale = 1.0;

  // The wide layout's card size factor for a window width (0 or less: the
  // viewport's); always 1 when compact.
  static double card_scale_for(bool compact, int window_width, int viewport_width);

  QSize _get_responsive_window_size() const;
  bool is_compact() const;
  // Below 1 in an upright window narrower than the compact sizes assume:
  // the share of them the screen is drawn at.
  double _portrait_fit_scale() const;

  void _refresh_timeline_card_styles();
  void _update_confirm_button_state();
  // Closes the dropdown and shows the run state's difficulty.
  void refresh_mode_selector();
  void _select_timeline(const QString& id);
  void _toggle_mode_dropdown();
  void _select_difficulty(const QString& id);

  // The widgets of the last build (null before it).
  TimelineCard* card(const QString& id) const { return cards_.value(id); }
  ui::StyledButton* back_button() const { return back_; }
  ui::StyledButton* confirm_button() const { return confirm_; }
  ModeSelector* mode_selector() const { return selector_; }
  QLabel* header() const { return header_; }
  // Times the screen was built (a rebuild on resize or theme change counts).
  int build_count() const { return build_count_; }

 Q_SIGNALS:
  void timeline_selected(const QString& timeline);
  void back_requested();

 protected:
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;

 private:
  void _rebuild();
  void _build_ui();
  void _apply_background();
  TimelineCard* _build_timeline_card(int index, bool compact);
  void _build_mode_selector(bool compact);
  void _on_card_hover(const QString& id, bool inside);
  void _fit_column_to_height();
  // The column's margins `m` with its top lowered where the mode button must
  // stand above the header's text.
  QMargins _clear_of_mode_button(QMargins m) const;
  // A new scale of the wide cards taken in place; false when the screen must
  // be built again for it.
  bool _rescale_cards(double scale);

  CoverImage* background_ = nullptr;
  QWidget* overlay_ = nullptr;
  QWidget* gradient_ = nullptr;
  QPointer<QWidget> page_;
  QWidget* cards_row_ = nullptr;  // inside page_
  QMap<QString, TimelineCard*> cards_;
  QPointer<QLabel> header_;
  QPointer<ui::StyledButton> back_;
  QPointer<ui::StyledButton> confirm_;
  QPointer<ModeSelector> selector_;
  int build_count_ = 0;
  bool building_ = false;
  // What the built interface was made for: a resize that keeps these only
  // moves and sizes it.
  bool built_compact_ = false;
  bool built_phone_landscape_ = false;
  double built_fit_ = 1.0;
  // The column's margins and gap as built, or as set for the width by a
  // resize since, before a low window takes some.
  QMargins column_margins_;
  // The column's margins before the mode button lowered its top.
  QMargins column_base_margins_;
  int column_spacing_ = 0;
};
