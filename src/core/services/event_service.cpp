#include "core/services/event_service.h"

#include "core/game_state.h"

// Stub: no turn label until the sequencing rules land.
QString EventService::get_governance_turn_label(const GameState&) { return {}; }

// Stub: the empty event until the sequencing rules land.
QCborMap EventService::get_branch_event(const QString&, int, const QStringList&, GameState&) { return {}; }

// Stub: the empty event until the month-card rules land.
QCborMap EventService::get_month_card_event(GameState&, int) { return {}; }

// Stub: does nothing until the month-card rules land.
void EventService::complete_month_card(GameState&, int) {}

// Stub: never over until the ending rules land.
bool EventService::is_game_over(GameState&) { return false; }

// Stub: never exhausted until the ending rules land.
bool EventService::is_branch_exhausted(const QString&, int) { return false; }

// Stub: act 1 until the sequencing rules land.
int EventService::_get_current_act(const GameState&) { return 1; }
