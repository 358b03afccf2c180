#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/services/event_service.h"

// Whether the story has run out. In a branch the event under the cursor is
// fetched through the draw-free routing with the run state, so the routing
// rows that read the last branch choice count here too.
bool EventService::is_game_over(GameState& state) {
  if (state.branch.isEmpty()) return state.current_event >= GameData::instance().events.size();
  const QCborMap event =
      get_branch_event_no_variants(state.branch, state.branch_index, state.tags, state);
  if (rec::boolean(event, QStringLiteral("isEnding"))) return rec::list(event, QStringLiteral("choices")).isEmpty();
  return is_branch_exhausted(state.branch, state.branch_index);
}

bool EventService::is_branch_exhausted(const QString& branch, int branch_index) {
  if (branch.isEmpty() || branch_index < 0) return false;
  const QCborValue list = GameData::instance().branch_events.value(branch);
  if (!list.isArray()) return false;
  return branch_index >= list.toArray().size();
}
