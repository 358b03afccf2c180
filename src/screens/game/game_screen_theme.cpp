// The theme's look of the screen: the restyle, the tab styles and the hook
// that re-applies them. The styles themselves are in layout/theme_restyle.

#include "core/game_state.h"
#include "screens/game/game_screen.h"
#include "screens/game/layout/theme_restyle.h"
#include "screens/game/overlays/settings_menu.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/items_pane_view.h"
#include "screens/game/views/mobile_info_panel_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/result_panel_view.h"
#include "ui/scrollbar_theme.h"

// Gathers what the restyle must know of the layout into a context, hands it over with the scene,
// then puts back what the restyle does not cover. The grain, the focus panel and the settings
// popup come after it, because the restyle hands out fresh style boxes that would otherwise
// replace their look.
void GameScreen::_apply_dynamic_theme() {
  game_theme::RestyleContext ctx;
  ctx.mobile_portrait = _is_mobile_portrait();
  ctx.border_width = _responsive_border_width();
  // The panel's gradient is kept only on an upright phone, off the jushi tab, with the panel
  // built. Either the layout state's flag or a gradient already in the panel's style box is
  // enough. The style box is read before the restyle, while it still holds the old look.
  ctx.info_panel_keeps_gradient = ctx.mobile_portrait && current_left_tab != QLatin1String("jushi") &&
                                  scene_.mobile_info_panel &&
                                  (layout_state.mobile_detail_gradient_on ||
                                   !scene_.mobile_info_panel->style_box().gradient.isEmpty());
  game_theme::apply_dynamic_theme(scene_, ctx);
  // The fresh top bar style dropped the paper grain; lay it again.
  _apply_shell_grain_layers();
  _apply_focus_panel_style();
  _update_settings_popup_layout(ctx.mobile_portrait);
}

void GameScreen::_apply_tab_style(ui::StyledButton* button, bool active) {
  game_theme::apply_tab_style(button, active, _make_tab_active_texture());
}

void GameScreen::_apply_mobile_tab_style(ui::StyledButton* button, bool active, int position) {
  game_theme::apply_mobile_tab_style(button, active, position, _responsive_border_width());
}

ui::StyleBox GameScreen::_make_tab_style(bool active, bool pressed) {
  return game_theme::make_tab_style(active, pressed, _make_tab_active_texture());
}

// The cache lives in the screen's layout state, so every tab style made here shares it; the
// current theme goes along with it.
QImage GameScreen::_make_tab_active_texture() {
  return game_theme::tab_active_texture(layout_state._tab_active_texture_cache, GameState::instance().theme);
}

QColor GameScreen::_blend_color_over(const QColor& top, const QColor& bottom) {
  return game_theme::blend_color_over(top, bottom);
}

ui::StyleBox GameScreen::_make_mobile_tab_style(bool active, bool hovered, bool pressed, int position) const {
  return game_theme::make_mobile_tab_style(active, hovered, pressed, position, _responsive_border_width());
}

ui::StyleBox GameScreen::_topbar_button_style(bool hovered) { return game_theme::topbar_button_style(hovered); }

ui::StyleBox GameScreen::_settings_button_style(bool hovered) const {
  return game_theme::settings_button_style(hovered, _responsive_border_width());
}

ui::StyleBox GameScreen::_topbar_rank_style(bool hovered) { return game_theme::topbar_rank_style(hovered); }

// The name passed in is ignored, as the theme is read from GameState. A screen with neither a
// parent nor visibility is skipped, while a hidden one inside a parent is still restyled.
void GameScreen::_on_theme_changed(const QString&) {
  if (!parentWidget() && !isVisible()) return;
  _apply_dynamic_theme();
  // Switching to the tab that is already current runs the tab code again over the new styles.
  _switch_left_tab(current_left_tab);
  for (QAbstractScrollArea* scroll :
       {static_cast<QAbstractScrollArea*>(scene_.governance_scroll), static_cast<QAbstractScrollArea*>(scene_.event_scroll),
        static_cast<QAbstractScrollArea*>(scene_.items_scroll), static_cast<QAbstractScrollArea*>(scene_.mobile_info_scroll)})
    if (scroll) ui::ScrollbarTheme::apply_to(scroll);
  // The centre again in the new colours, as the layout's own redraw does:
  // a result stays on screen, an open month card stays open.
  const bool overview = GameState::instance().is_governance_mode() && governance_active_card_index() < 0;
  // Governance with no open card (index below 0) redraws the overview. With card 2 open, or
  // outside governance, the event is redrawn, but only while the result panel is hidden; a shown
  // result is left alone.
  if (overview)
    _show_governance_overview(false);
  else if (scene_.result_panel->isHidden())
    _render_event_inner();
  _apply_game_background_mask();
  _refresh_panels();
}
