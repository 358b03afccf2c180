#pragma once
// The top bar in its two arrangements: two rows in phone portrait (settings
// and identity on the first row under the turn label, the resources on a row
// of their own) and one row everywhere else (the turn label or the resources
// laid over the middle of the row). Both move the bar's nodes, never rebuild
// them, and leave nothing of the other arrangement behind.

#include "ui/style_box.h"

class TopBarView;

namespace game_layout {

// The portrait sizes not in the screen's constants.
struct TopBarTwoRows {
  static constexpr int SETTINGS_MIN_WIDTH = 80;
  static constexpr int BUTTON_HEIGHT = 40;
  static constexpr int RESOURCE_ROW_BOTTOM_MARGIN = 8;
  static constexpr int RESOURCE_GAP = 14;  // between two resources
};

// The one-row sizes.
struct TopBarOneRow {
  static constexpr int SIDE_MARGIN = 20;
  static constexpr int BOTTOM_MARGIN = 6;
  static constexpr int RANK_HEIGHT = 32;
  static constexpr int RANK_FONT_SIZE = 13;
  static constexpr int SETTINGS_FONT_SIZE = 12;
  static constexpr int TURN_FONT_SIZE = 12;
  static constexpr int RESOURCE_FONT_SIZE = 12;
  static constexpr int RESOURCE_GAP = 16;
};

// The two-row bar: bar_height already holds the top inset, which also
// becomes the margin above the first row.
void arrange_top_bar_two_rows(TopBarView* bar, double bar_height, int top_inset);
// The one-row bar. Returns true when the bar carried a panel style of its
// own, now removed, so the caller restyles it.
bool arrange_top_bar_one_row(TopBarView* bar);
// The two portrait rows at the screen's width: the Part's sizes while they
// fit, else every size of the row scaled down alike (never under
// FIT_MIN_FONT_SIZE), so no text is cut and the turn label never runs into
// the buttons at the ends of its row. Texts change on every refresh, so the
// refresh asks again.
inline constexpr int FIT_MIN_FONT_SIZE = 14;
void fit_top_bar_two_rows(TopBarView* bar, int screen_width);
// The portrait bar's background: near-black at the top fading to nothing.
ui::StyleBox make_mobile_top_bar_gradient();

}  // namespace game_layout
