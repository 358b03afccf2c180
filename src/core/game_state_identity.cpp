#include "core/game_state.h"

// Stub: the first era year until the calendar labels land.
int GameState::get_zlYear() const { return 1; }
