// The views' refresh: however many changes one press announces, the views
// redraw once, at the end of the frame.

#include "core/game_state.h"
#include "screens/game/game_screen.h"
#include "screens/game/refresh_request.h"

void GameScreen::_refresh_panels() { refresh_->request(); }

int GameScreen::refresh_count() const { return refresh_->runs(); }

void GameScreen::_refresh_views() {
  const GameState& state = GameState::instance();
  scene_.topbar_rank->setText(state.get_display_identity());
  _sync_topbar_turn_label();
}
