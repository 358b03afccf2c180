#pragma once
// The game screen's look in the theme's colours: the shell, the top bar and
// its buttons, the settings menu, the event and result areas, the side-pane
// titles and both kinds of tab. Styles are applied by node, from the palette
// and the layout mode only, so applying them again changes nothing.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

#include "ui/style_box.h"

struct GameScene;
class QWidget;

namespace ui {
class StyledButton;
}

namespace game_theme {

// What the restyle reads besides the palette.
struct RestyleContext {
  bool mobile_portrait = false;
  int border_width = 1;  // the responsive border width
  // The phone portrait detail page shows its own gradient on the info panel.
  bool info_panel_keeps_gradient = false;
};

// --- top bar buttons ------------------------------------------------------------
ui::StyleBox topbar_button_style(bool hovered);
ui::StyleBox settings_button_style(bool hovered, int border_width);
ui::StyleBox topbar_rank_style(bool hovered);
// Text colours and the idle and hovered looks of a top-bar-styled button.
void dress_topbar_button(ui::StyledButton* b);

// --- desktop left tabs ------------------------------------------------------------
// Straight (not premultiplied) colour `top` laid over `bottom`.
QColor blend_color_over(const QColor& top, const QColor& bottom);
// The 64 × 256 glow with a bright right edge drawn behind the active tab.
QImage draw_tab_active_texture();
// The image for the theme, drawn on first request and kept in the cache.
const QImage& tab_active_texture(QHash<QString, QImage>& cache, const QString& theme);
ui::StyleBox make_tab_style(bool active, bool pressed, const QImage& texture);
void apply_tab_style(ui::StyledButton* button, bool active, const QImage& texture);

// --- bottom tabs of the portrait layout ---------------------------------------------
inline constexpr int MOBILE_BOTTOM_TAB_FONT_SIZE = 29;
inline constexpr int MOBILE_BOTTOM_TAB_HEIGHT = 88;
ui::StyleBox make_mobile_tab_style(bool active, bool hovered, bool pressed, int position, int border_width);
void apply_mobile_tab_style(ui::StyledButton* button, bool active, int position, int border_width);
// The one colour of an active or inactive bottom tab's text and icon.
QColor mobile_tab_color(bool active);

// --- the restyle -------------------------------------------------------------------
// Everything the theme colours, in the order of the look's table; the top bar
// first. Layout-owned shapes (inner margins, border widths) of the styles
// updated in place are kept.
void apply_dynamic_theme(GameScene& scene, const RestyleContext& context);

// The fill and look of the close button of the menu.
void style_close_settings_button(ui::StyledButton* b);

}  // namespace game_theme
