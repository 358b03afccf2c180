// Closing a governance month and opening the next: calendar, action points,
// the move to a new act's city, production; and the queue of visitors whose
// content fixes a date.

#include "core/cards/card_records.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/month/month_cards.h"
#include "core/records/rec.h"
#include "core/rng.h"
#include "core/services/event_service.h"

namespace {

const QString kVisitorId = QStringLiteral("visitor_id");
const QString kAct = QStringLiteral("act");
const QString kCooldown = QStringLiteral("cooldown");
const QString kShownPending = QStringLiteral("shown_pending");
const QString kPendingActTransition = QStringLiteral("pending_act_transition");
const QString kSuppressDelta = QStringLiteral("suppress_month_resource_delta");

QString non_empty_or(const QString& a, const QString& b) { return a.isEmpty() ? b : a; }

// The list is used as a set. An id in it is final: _queue_due_scheduled_visitors does not queue
// that visitor again.
void resolve(GameState& state, const QString& id) {
  if (!id.isEmpty() && !state.resolved_scheduled_visitors.contains(id)) state.resolved_scheduled_visitors << id;
}

// The high-standing reward of a transition; true when the attitude reached the threshold.
bool grant_high_minwang_reward(GameState& state, const QCborMap& transition) {
  // Missing fields fall back to "minwang" and 80, so without a reward entry a value of 80 still
  // returns true and 79 returns false. The result tells about the attitude, not about whether an
  // item was added.
  const QCborMap reward = rec::map(transition, QStringLiteral("high_minwang"));
  const QString attitude = non_empty_or(rec::str(reward, QStringLiteral("require_attitude")), QStringLiteral("minwang"));
  const qint64 threshold = rec::integer(reward, QStringLiteral("threshold"), 80);
  if (rec::integer(state.attitudes, attitude, 0) < threshold) return false;
  const QString item = rec::str(reward, QStringLiteral("reward_item"));
  if (!item.isEmpty() && !state.items.contains(item)) state.items << item;
  return true;
}

// The city of the act that begins: its defaults, the office's city name, the items' bonus.
void move_to_act_city(GameState& state, const QString& act_key, const QCborMap& config) {
  QCborMap city = rec::map(config, QStringLiteral("defaults"));
  // Makes sure the key exists as a number even when the defaults leave it out.
  city[QStringLiteral("zhengji")] = rec::integer(city, QStringLiteral("zhengji"), 0);
  const QCborMap transfer = state.resolve_transfer_city_for_act(act_key, state.get_rank_title());
  for (const char* key : {"name", "juris", "province"}) {
    const QString k = QLatin1String(key);
    // The transfer result has priority, and the act's configuration fills in each part it leaves
    // empty.
    city[k] = non_empty_or(rec::str(transfer, k), rec::str(config, k));
  }
  state.city = city;
  // The new city holds no item bonuses yet, so the record of applied effects is emptied before the
  // items are applied to it.
  state.applied_carried_city_effects = {};
  state.apply_carried_item_city_effects();
  // Read and removed at the end of the same advance_month call.
  state.set_marker(kSuppressDelta, true);
}

}  // namespace

// Closes the current month, then opens the next. The order matters: visitors are aged under the
// old act, the calendar moves, a new act swaps the city, and production runs last, on the city
// that is then in place.
void EventService::advance_month(GameState& state) {
  const GameData& data = GameData::instance();
  state.repair_governance_city_for_current_act();
  // When the recovery reports true, the call ends before the calendar or the hand is touched.
  if (_recover_overdue_terminal_fork(state)) return;

  // Taken before the date changes, since the act is compared again after the new year.
  const int old_act = _get_current_act(state);
  _age_pending_scheduled_visitors(state, old_act);

  state.month += 1;
  state.action_points = state.monthly_action_points();
  // Everything tied to the old month's hand is emptied together, so that no index or open case
  // points into cards that are gone.
  state.month_cards = {};
  state.month_cards_done.clear();
  state.current_month_card_index = -1;
  state.month_visitors.clear();
  state.active_case_chain = {};

  // Month 12 becomes 13 and then 1 of the next year. The act is compared only in here, so a new
  // act takes effect only at the turn of a year.
  if (state.month > 12) {
    state.month = 1;
    state.year += 1;
    const int new_act = _get_current_act(state);
    if (new_act != old_act) {
      const QString act_key = QString::number(new_act);
      const QCborValue transition = data.ACT_TRANSITIONS.value(act_key);
      if (transition.isMap()) {
        _drop_scheduled_visitors_for_finished_act(state, new_act);
        // Unfinished court chains end with their act; other follow-ups are carried over.
        QCborArray kept;
        for (const QCborValue& f : state.pending_follow_ups)
          if (rec::str(f, QStringLiteral("type")) != QLatin1String("court_chain")) kept.append(f);
        state.pending_follow_ups = kept;
        state.active_case_chain = {};

        // Must come before move_to_act_city, so that a reward item is already among the items when
        // their effects are applied to the new city.
        const bool high_minwang = grant_high_minwang_reward(state, transition.toMap());
        const QCborMap old_config = rec::map(data.CITY_BY_ACT, QString::number(old_act));
        // The old city's names are read while state.city still holds it. Each falls back to the
        // old act's configuration and then to a fixed placeholder.
        const QString province =
            non_empty_or(rec::str(state.city, QStringLiteral("province")),
                         non_empty_or(rec::str(old_config, QStringLiteral("province")), QStringLiteral("未知")));
        const QString name = non_empty_or(rec::str(state.city, QStringLiteral("name")),
                                          non_empty_or(rec::str(old_config, QStringLiteral("name")), QStringLiteral("未知")));
        QCborMap marker;
        marker[kAct] = act_key;
        marker[QStringLiteral("high_minwang")] = high_minwang;
        marker[QStringLiteral("from_str")] = province + QStringLiteral(" · ") + name;
        marker[QStringLiteral("old_city_name")] = name;
        state.set_marker(kPendingActTransition, marker);
      }
      // Independent of the transition above: an act without a transition entry still gets its
      // city.
      const QCborValue config = data.CITY_BY_ACT.value(act_key);
      if (config.isMap()) move_to_act_city(state, act_key, config.toMap());
    }
  }

  // After the split the resources stand still.
  if (!state.is_after_sun_chuanting_branch_split()) state.process_monthly_production();
  if (state.has_marker(kSuppressDelta)) {
    // No notice may compare two different cities.
    state.last_month_resource_delta = {};
    // Removed at once, so only this month's change is suppressed.
    state.remove_marker(kSuppressDelta);
  }
}

void EventService::_queue_due_scheduled_visitors(GameState& state, int now) {
  const int act = _get_current_act(state);
  QSet<QString> queued;
  // Ids already pending are gathered first, and each new one is added below, so a visitor cannot
  // be queued twice.
  for (const QCborValue& e : state.pending_scheduled_visitors) queued.insert(rec::str(e, kVisitorId));
  const QCborArray& visitors = GameData::instance().VISITORS;
  const QList<cards::VisitorSchedule>& schedules = cards::VisitorSchedule::all(visitors);
  const QList<cards::VisitorGate>& gates = cards::VisitorGate::all(visitors);
  for (qsizetype i = 0; i < visitors.size(); ++i) {
    // The schedules and gates are read with the same index as the visitor table, so unusable rows
    // are skipped, not removed.
    if (!visitors.at(i).isMap()) continue;
    // Most visitors keep no schedule: that is known before anything is read.
    const cards::VisitorSchedule& schedule = schedules.at(i);
    if (!schedule.present) continue;
    const QString& id = gates.at(i).id;
    if (id.isEmpty() || queued.contains(id) || state.resolved_scheduled_visitors.contains(id)) continue;
    if (state.used_month_visitors.contains(id)) continue;
    if (!_is_visitor_eligible(state, gates.at(i), act) || _act_for_year(schedule.year) != act) continue;
    const int due = schedule.due_time();
    // A date of 0 or less never comes due. A past one still counts: due 5 with now 7 is queued, so
    // a visitor is not lost because no check ran in the exact month, as long as the act is the
    // same.
    if (due <= 0 || due > now) continue;
    QCborMap entry;
    entry[kVisitorId] = id;
    entry[kAct] = act;
    entry[QStringLiteral("missed_turns")] = 0;
    state.pending_scheduled_visitors.append(entry);
    queued.insert(id);
  }
}

// Called once per closing month. The list is rebuilt, so an entry stays only if it reaches the
// append at the bottom.
void EventService::_age_pending_scheduled_visitors(GameState& state, int act) {
  QCborArray kept;
  for (const QCborValue& value : state.pending_scheduled_visitors) {
    QCborMap entry = value.toMap();
    const QString id = rec::str(entry, kVisitorId);
    const QCborMap visitor = _find_visitor_by_id(id);
    // Entries with an unknown visitor, or from another act, are dropped without being marked as
    // resolved.
    if (visitor.isEmpty()) continue;
    if (rec::integer(entry, kAct, act) != act) continue;
    const cards::VisitorSchedule schedule = cards::VisitorSchedule::from(visitor);

    // Retry visitors are counted by how often they were dealt and not met; the others by how many
    // months they have waited.
    if (schedule.retry_mode) {
      const qint64 cooldown = rec::integer(entry, kCooldown, 0);
      if (cooldown > 0) {
        entry[kCooldown] = cooldown - 1;
      } else if (!rec::boolean(entry, kShownPending, false)) {
        entry[kCooldown] = 0;
      } else {
        // Dealt and not met: count it, then sit out a gap.
        const qint64 appearances = rec::integer(entry, QStringLiteral("appearances"), 0) + 1;
        // With a limit of 3, the third unmet appearance resolves the visitor and the first two
        // only start a gap.
        if (appearances >= schedule.max_appearances) {
          resolve(state, id);
          continue;
        }
        qint64 gap = schedule.retry_gap_min;
        // Equal bounds use no random draw. With bounds 2 and 4, an offset from 0 to 2 is added to
        // 2.
        if (schedule.retry_gap_max > schedule.retry_gap_min)
          gap += Rng::instance().randi_range(0, schedule.retry_gap_max - schedule.retry_gap_min);
        entry[QStringLiteral("appearances")] = appearances;
        // One month is taken off in advance: a gap of 3 is stored as 2 and reaches 0 after two
        // more month closings. The lower limit keeps a gap of 0 from going negative.
        entry[kCooldown] = std::max<qint64>(gap - 1, 0);
      }
      // Cleared at every closing, so an appearance is counted only if the visitor was dealt again
      // since.
      entry[kShownPending] = false;
    } else {
      const qint64 missed = rec::integer(entry, QStringLiteral("missed_turns"), 0) + 1;
      // With a limit of 2, the first closing keeps the entry at 1 and the second resolves it.
      if (missed >= schedule.expire_after_turns) {
        resolve(state, id);
        continue;
      }
      entry[QStringLiteral("missed_turns")] = missed;
    }
    kept.append(entry);
  }
  state.pending_scheduled_visitors = kept;
}

void EventService::_drop_scheduled_visitors_for_finished_act(GameState& state, int next_act) {
  QCborArray kept;
  for (const QCborValue& entry : state.pending_scheduled_visitors) {
    // An entry without an act is treated as belonging to the next one and kept. Those of other
    // acts are resolved, so they cannot be queued again later.
    if (rec::integer(entry, kAct, next_act) == next_act)
      kept.append(entry);
    else
      resolve(state, rec::str(entry, kVisitorId));
  }
  state.pending_scheduled_visitors = kept;
}
