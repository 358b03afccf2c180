#include "core/game_state.h"

#include "core/records/rec.h"

// Stub: the empty event until the story cursor lands.
QCborMap GameState::get_current_event() { return {}; }

// Stub: only counts the step until the story cursor lands.
void GameState::advance_event() {
  ++turn;
  Q_EMIT state_changed();
  Q_EMIT event_advanced();
}

// Stub: never in governance until the story cursor lands.
bool GameState::is_governance_mode() const { return false; }

// Minimal form the run start needs: the cursor waits one before the index.
void GameState::enter_branch(const QString& name, int index) {
  branch = name;
  branch_index = index - 1;
  Q_EMIT state_changed();
}

// Stub: until the story cursor lands.
void GameState::enter_prison() {
  in_prison = true;
  prison_index = -1;
  Q_EMIT state_changed();
}

// Stub: until the story cursor lands.
void GameState::exit_prison() {
  in_prison = false;
  Q_EMIT state_changed();
}

// Stub: until the story cursor lands.
void GameState::mark_sun_chuanting_branch_split() { Q_EMIT state_changed(); }

// Stub: until the story cursor lands.
bool GameState::is_after_sun_chuanting_branch_split() const { return false; }
