// The story cursor: which event is current, one story step, the examination
// trigger by age, branches, the prison chain and the terminal split lock.

#include <QtGlobal>

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/services/event_service.h"

namespace {

// The three keys are the ones that peek_current_event, get_current_event and active_branch read
// back once the entry has become active_pending_event, so both sides must change together.
QCborMap pending_branch_event(const QString& branch_name, int index) {
  QCborMap entry;
  entry[QStringLiteral("type")] = QStringLiteral("branch");
  entry[QStringLiteral("branch")] = branch_name;
  entry[QStringLiteral("index")] = index;
  return entry;
}

// One match is enough, in the id or in the tags. The tag tests do not depend on the event: while
// either tag is held every event counts as relief, and get_current_event then clears emperor_dead
// and does not set it.
bool is_relief_event(const QCborMap& event, const QStringList& tags) {
  const QString id = rec::str(event, QStringLiteral("id"));
  return id.contains(QLatin1String("relief")) || id.contains(QLatin1String("marquis")) ||
         id.contains(QLatin1String("regent")) || tags.contains(QStringLiteral("北京解围")) ||
         tags.contains(QStringLiteral("摄政监国"));
}

}  // namespace

const QStringList& GameState::EARLY_BRANCHES() {
  static const QStringList names = {QStringLiteral("origin"), QStringLiteral("origin_fail"),
                                    QStringLiteral("origin_detour"), QStringLiteral("keju"),
                                    QStringLiteral("keju_continue")};
  return names;
}

const QStringList& GameState::TERMINAL_BRANCHES() {
  static const QStringList names = {QStringLiteral("zhongchen"), QStringLiteral("bifan"),
                                    QStringLiteral("xiaoxiong"), QStringLiteral("xinghuo")};
  return names;
}

// An active queued event hides the cursor's own branch. If it names no branch, the cursor's branch
// is used.
QString GameState::active_branch() const {
  if (!active_pending_event.isEmpty()) {
    const QString b = rec::str(active_pending_event, QStringLiteral("branch"));
    if (!b.isEmpty()) return b;
  }
  return branch;
}

// The read-only counterpart of get_current_event: it leaves emperor_dead and the attitudes alone.
// The sources are tried in a fixed order: queued branch event, prison chain, branch, main list.
QCborMap GameState::peek_current_event() const {
  if (!active_pending_event.isEmpty() &&
      rec::str(active_pending_event, QStringLiteral("type")) == QLatin1String("branch")) {
    const QCborMap ev = EventService::get_branch_event_no_variants(
        rec::str(active_pending_event, QStringLiteral("branch")),
        rec::int32(active_pending_event, QStringLiteral("index")), tags, *this);
    // A queued entry that leads to no event is passed over, and the cursor decides instead.
    if (!ev.isEmpty()) return ev;
  }
  const GameData& data = GameData::instance();
  if (in_prison) {
    // The lower bound is needed: enter_prison leaves the index at -1 until the next advance_event,
    // and the answer in between is an empty map.
    if (prison_index < 0 || prison_index >= data.prison_events.size()) return {};
    return data.prison_events.at(prison_index).toMap();
  }
  if (!branch.isEmpty()) return EventService::get_branch_event_no_variants(branch, branch_index, tags, *this);
  if (current_event < 0 || current_event >= data.events.size()) return {};
  return data.events.at(current_event).toMap();
}

QCborMap GameState::get_current_event() {
  QCborMap event;
  if (!active_pending_event.isEmpty() &&
      rec::str(active_pending_event, QStringLiteral("type")) == QLatin1String("branch")) {
    event = get_branch_event(rec::str(active_pending_event, QStringLiteral("branch")),
                             rec::int32(active_pending_event, QStringLiteral("index")));
  }
  if (event.isEmpty()) {
    if (in_prison)
      event = EventService::get_current_event(true, prison_index, branch, branch_index, current_event, tags);
    else if (!branch.isEmpty())
      event = get_branch_event(branch, branch_index);
    else
      event = EventService::get_current_event(false, prison_index, branch, branch_index, current_event, tags);
  }
  // Without an event there is nothing to judge, so the emperor flag stays as it is.
  if (event.isEmpty()) return event;

  // The panels learn of an emperor-flag change at the end of the frame.
  const auto defer_changed = [this] { FrameScheduler::defer(this, [this] { emit_state_changed(); }); };
  // Relief is tested first, so an event that is both a relief event and marked emperorDead clears
  // the flag.
  if (is_relief_event(event, tags)) {
    if (emperor_dead) {
      emperor_dead = false;
      defer_changed();
    }
  } else if (rec::boolean(event, QStringLiteral("emperorDead")) && !emperor_dead) {
    // This method is called repeatedly for the same event. Since the branch is entered only while
    // the flag is still false, the two attitudes go to 50 once; otherwise each further call would
    // wipe out later changes to them.
    emperor_dead = true;
    attitudes[QStringLiteral("shengjuan")] = 50;
    attitudes[QStringLiteral("zhongguan")] = 50;
    defer_changed();
  }
  return event;
}

void GameState::advance_event() {
  // A skipped event is stepped over here and now rather than at the end of the
  // frame: the screen shows the current event as soon as this returns. The
  // cursor only moves forward, so a list's length bounds the repeats.
  const GameData& data = GameData::instance();
  // Measured once, for the list the cursor is in at entry. With 5 events, passes 0 to 5 may run,
  // so the sixth step ends the loop even if its event also asks to be skipped.
  const qsizetype list_length = in_prison            ? data.prison_events.size()
                                : !branch.isEmpty() ? data.branch(branch).size()
                                                    : data.events.size();
  for (qsizetype pass = 0;; ++pass) {
    active_pending_event = {};
    // Queued events come first, in the order they were added. They leave the cursor where it is
    // and are not tested against skipIfKeju.
    if (!pending_events.isEmpty()) {
      active_pending_event = pending_events.takeAt(0).toMap();
      break;
    }
    // Age is compared across the cursor step. If one step takes it from 22 to 25, the trigger runs
    // once, with 25, and the ages between are not tried.
    const int age_before = age();
    if (in_prison)
      ++prison_index;
    else if (!branch.isEmpty())
      ++branch_index;
    else
      ++current_event;
    const int age_after = age();
    // What this queues is not shown by the present step: it waits for the next pass or the next
    // call.
    if (age_after > age_before) _check_keju_trigger(age_after);

    // This is the call with side effects, so an event that is then skipped may still have changed
    // the emperor flag.
    const QCborMap next = get_current_event();
    if (!rec::str_list(next, QStringLiteral("skipIfKeju")).contains(keju_status)) break;
    if (pass >= list_length) {
      qWarning("GameState: still skipping events after %lld steps; showing '%s'",
               static_cast<long long>(pass + 1), qPrintable(rec::str(next, QStringLiteral("id"))));
      break;
    }
  }

  // Reached once per call, so skipped events cost no extra turns.
  ++turn;
  if (transitioning_to_governance) {
    transitioning_to_governance = false;
    month = 9;
  }
  showing_result = false;
  last_choice_index = -1;
  last_choice = {};
  // Both signals come after all the fields are reset, so that listeners find the finished state.
  Q_EMIT state_changed();
  Q_EMIT event_advanced();
}

void GameState::_check_keju_trigger(int new_age) {
  const QString s = keju_status;
  if (s == QLatin1String("none")) return;
  // A status with an entry here waits until that age. The entry is then removed and the usual
  // rules apply at once: with 24 stored for "juren", 23 returns early, while 24 goes on and queues
  // the exam because it divides by 3.
  if (keju_next_exam_age.contains(s)) {
    if (new_age < rec::integer(keju_next_exam_age, s)) return;
    keju_next_exam_age.remove(s);
  }
  const auto queue = [this](const QString& b, int index) { pending_events.append(pending_branch_event(b, index)); };
  static const QStringList placed = {QStringLiteral("jinshi"), QStringLiteral("zhuangyuan"),
                                     QStringLiteral("bangyan"), QStringLiteral("tanhua"),
                                     QStringLiteral("erjia"), QStringLiteral("sanjia")};
  const QString keju = QStringLiteral("keju");
  if (placed.contains(s)) {
    if (new_age == 26) queue(keju, 7);
    return;
  }
  // At 26 each unplaced candidate gets a closing event: "juren" one last exam with the dice
  // forced, "gongshi" its own step, and every other status the failure branch.
  if (new_age == 26) {
    if (s == QLatin1String("juren")) {
      force_dice_win = true;
      queue(keju, 3);
    } else if (s == QLatin1String("gongshi")) {
      queue(keju, 4);
    } else {
      queue(QStringLiteral("origin_fail"), 0);
    }
    return;
  }
  if (new_age > 26) return;
  // The two preparation statuses do not wait for an exam year: any rise in age below 26 queues
  // their event. The others need an age divisible by 3, such as 21 or 24.
  if (s == QLatin1String("xianshi_prep")) {
    queue(QStringLiteral("origin"), 9);
  } else if (s == QLatin1String("tongshi_prep")) {
    queue(keju, 0);
  } else if (new_age % 3 == 0) {
    if (s == QLatin1String("tongshi"))
      queue(keju, 1);
    else if (s == QLatin1String("xiucai"))
      queue(keju, 2);
    else if (s == QLatin1String("juren"))
      queue(keju, 3);
  }
}

bool GameState::is_governance_mode() const {
  // After the split a branch counts as governance whatever the character or city. Before it, a
  // branch rules governance out.
  if (sun_chuanting_branch_lock && !branch.isEmpty() && !in_prison) return true;
  return char_id == QLatin1String("hanmen") && !city.isEmpty() && branch.isEmpty() && !in_prison;
}

void GameState::enter_branch(const QString& name, int index) {
  branch = name;
  // One short of the target, because advance_event adds one before it reads: index 0 is stored as
  // -1 and becomes 0 on the next step.
  branch_index = index - 1;
  Q_EMIT state_changed();
}

void GameState::enter_prison() {
  in_prison = true;
  // Also one short, so that the next advance_event lands on the first prison event.
  prison_index = -1;
  Q_EMIT state_changed();
}

void GameState::exit_prison() {
  in_prison = false;
  // The branch and main cursors were not touched in prison, so the story goes on from where it was
  // left.
  prison_index = 0;
  Q_EMIT state_changed();
}

void GameState::mark_sun_chuanting_branch_split() {
  sun_chuanting_branch_lock = true;
  action_points = monthly_action_points();
  Q_EMIT state_changed();
}

bool GameState::is_after_sun_chuanting_branch_split() const { return sun_chuanting_branch_lock; }
