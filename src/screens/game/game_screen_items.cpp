// The carried items (the pane's cards, the expand button, the items overlay)
// and the realm map the city block's locator opens.

#include "core/game_state.h"
#include "core/save_manager.h"
#include "screens/game/game_screen.h"
#include "screens/game/overlays/map_overlay.h"
#include "screens/game/present/items_presenter.h"
#include "screens/game/views/city_panel_view.h"
#include "screens/game/views/item_card.h"
#include "screens/game/views/items_pane_view.h"

// Feeds the carried items to the side pane and the items overlay, and opens, redraws and closes
// the realm map. Pane and overlay share one source, which builds its list on each call from the
// game state and the save manager's count. The wiring step connects the scene's buttons to these
// handlers, so the scene's widgets must exist before it runs.
QList<present::DisplayItem> GameScreen::_build_display_items() const {
  return present::build_display_items(GameState::instance(), SaveManager::instance().get_kuixing_fu_count());
}

void GameScreen::_refresh_items_pane() {
  if (ItemsPaneView* pane = scene_.daoju_pane)
    pane->populate_items(_build_display_items(), QStringLiteral("尚无物件"), _is_mobile_portrait(), this);
}

void GameScreen::_update_items_expand_button() {
  if (ItemsPaneView* pane = scene_.daoju_pane) pane->update_items_expand_button(_is_mobile_portrait());
}

void GameScreen::_show_items_overlay() {
  // Portrait never opens the overlay; the layout pass also closes an open one when it lands in
  // portrait.
  if (_is_mobile_portrait()) return;
  // A repeated press replaces the open overlay instead of stacking a second.
  _close_items_overlay();
  // The overlay takes a callback, not a finished list, so it can ask for the current items.
  auto* overlay = new ItemsOverlay(window(), items_overlay, [this] { return _build_display_items(); });
  overlay->rebuild_tabs();
  overlay->populate_grid();
  overlay->apply_font_scale();
}

void GameScreen::_close_items_overlay() { ItemsOverlay::close(items_overlay); }

// --- the map --------------------------------------------------------------------------

void GameScreen::_wire_map_and_items() {
  MapOverlay* map = scene_.ming_map_overlay;
  connect(scene_.city_stats_bar, &CityPanelView::locate_pressed, this, &GameScreen::_on_locate_city_pressed);
  connect(scene_.ming_map_close_button, &QPushButton::clicked, this, &GameScreen::_close_ming_map_overlay);
  connect(scene_.ming_map_reset_zoom_button, &QPushButton::clicked, map, &MapOverlay::_reset_ming_map_zoom);
  connect(map, &MapOverlay::viewport_resized, this, &GameScreen::_refresh_ming_map_overlay);
  connect(scene_.daoju_pane, &ItemsPaneView::expand_pressed, this, &GameScreen::_show_items_overlay);
  MapOverlay::_style_locator_button(scene_.locate_city_button);
  map->_style_ming_map_overlay(GameState::instance().theme == u"light");
  map->load_pictures();
}

void GameScreen::_on_locate_city_pressed() {
  MapOverlay* map = scene_.ming_map_overlay;
  map->open();
  // Must follow open(): the refresh returns early while the map is hidden.
  _refresh_ming_map_overlay();
}

void GameScreen::_close_ming_map_overlay() { scene_.ming_map_overlay->_close_ming_map_overlay(); }

void GameScreen::_refresh_ming_map_overlay() {
  MapOverlay* map = scene_.ming_map_overlay;
  // Every panel refresh and viewport resize also lands here, so a closed map skips the redraw.
  if (!map || !isVisible() || map->isHidden()) return;
  map->_refresh_ming_map_overlay(GameState::instance());
}

void GameScreen::_close_item_layers() {
  _close_items_overlay();
  item_cards::hide_item_hint_card(false);
}
