// The governance step: the month overview with its hand of cards.

#include "core/game_state.h"
#include "core/save_manager.h"
#include "core/services/event_service.h"
#include "screens/game/game_screen.h"
#include "screens/game/views/month_overview_view.h"

void GameScreen::_show_governance_overview(bool play_deal_animation) {
  (void)play_deal_animation;
  // Endings and the autosave come before the hand is dealt.
  if (!_check_endings()) return;
  GameState& state = GameState::instance();
  SaveManager::instance().save_autosave();
  governance_active_card_index = -1;
  EventService::generate_month_cards(state);
  // A month whose hand holds nothing playable moves on by itself.
  if (EventService::advance_month_if_stalled(state)) {
    if (state.is_governance_mode())
      _show_governance_overview(play_deal_animation);
    else
      _show_current_event();
    return;
  }
  _show_event_view(false);
  scene_.governance_turn_label->setText(state.get_governance_turn_label());
}
