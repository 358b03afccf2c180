#include "core/services/ending_service.h"

#include "core/game_state.h"

// Stub: no ending until the ending rules land.
QCborMap EndingService::determine_ending(GameState&) { return {}; }
