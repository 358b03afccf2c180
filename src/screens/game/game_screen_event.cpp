// The story step: the gate through which every event is shown, a choice
// press and the step to the next event.

#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/save_manager.h"
#include "core/services/ending_service.h"
#include "screens/game/game_screen.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/result_panel_view.h"

void GameScreen::_show_event_view(bool event_view) {
  scene_.event_scroll->setVisible(event_view);
  scene_.governance_scroll->setVisible(!event_view);
}

bool GameScreen::_check_endings() {
  GameState& state = GameState::instance();
  const QCborMap bad = EndingService::get_bad_ending_payload(state);
  if (!bad.isEmpty()) {
    Q_EMIT game_ended(bad);
    return false;
  }
  if (state.is_game_over()) {
    // A branch with events left gives no ending yet: nothing is shown or saved.
    const QCborMap ending = state.determine_ending();
    if (!ending.isEmpty()) Q_EMIT game_ended(ending);
    return false;
  }
  return true;
}

void GameScreen::_show_current_event() {
  _choice_in_progress = false;
  GameState& state = GameState::instance();
  if (state.is_governance_mode() && governance_active_card_index < 0) {
    _show_governance_overview();
    return;
  }
  if (!_check_endings()) return;
  SaveManager::instance().save_autosave();
  if (state.get_current_event().isEmpty()) return;
  _render_event_inner();
}

void GameScreen::_render_event_inner() {
  _choice_in_progress = false;
  mobile_event_phase = QStringLiteral("reading");
  GameState& state = GameState::instance();
  const QCborMap event = governance_active_card_index >= 0
                             ? state.get_month_card_event(governance_active_card_index)
                             : state.get_current_event();
  _show_event_view(true);
  scene_.event_title_label->setText(rec::str(event, QStringLiteral("title")));
  scene_.result_panel->hide();
}

void GameScreen::_on_choice_selected(int index) {
  if (_choice_in_progress) return;
  (void)index;
}

void GameScreen::_resolve_choice_internal(int index, const QCborMap& choice, bool is_risky, bool dice_won,
                                          const QStringList& failed_keys) {
  (void)index, (void)choice, (void)is_risky, (void)dice_won, (void)failed_keys;
}

void GameScreen::_on_next_pressed() {}
