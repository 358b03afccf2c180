// Lookups of the month-card tables, visitor and chain eligibility, and what a
// chain step's choice leaves behind.

#include <QHash>

#include "core/cards/card_records.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/rng.h"
#include "core/services/event_service.h"

namespace {

// Finds catalogue records by id, decides whether a visitor or a chain may be offered in a given
// act, and writes the state left by a chain step or a scheduled visitor. Lookups with a non-empty
// id go through a hash index cached per table, while an empty id takes a linear scan. The finders
// report a miss as an empty map or -1, and a chain step whose chain is missed simply ends the
// chain. The eligibility checks only read the GameState; the last two functions change it.
const QString kId = QStringLiteral("id");

// The position of the first entry with a non-empty id, per table, built once
// per loaded catalogue.
struct IdIndex {
  quint64 generation = ~0ull;
  // No table has size -1, so the first lookup builds the index whatever the generation is.
  qsizetype size = -1;
  QHash<QString, qsizetype> at;
};

// Returns -1 on a miss. An empty id matches the first entry whose id reads as empty, which needs
// the scan because the index leaves such entries out.
qsizetype index_of(const QCborArray& table, const QString& id) {
  if (id.isEmpty()) {
    for (qsizetype i = 0; i < table.size(); ++i)
      if (rec::str(table.at(i), kId).isEmpty()) return i;
    return -1;
  }
  static QHash<const QCborArray*, IdIndex> indexes;
  // The cache key is the array's address, so pass the long-lived catalogue table itself; a
  // temporary copy could meet an index built for another array at the same address.
  IdIndex& index = indexes[&table];
  const quint64 generation = GameData::instance().generation();
  // Edits in place that keep the ids, such as the date get_month_card_event stores in an event,
  // leave the positions valid.
  if (index.generation != generation || index.size != table.size()) {
    index.generation = generation;
    index.size = table.size();
    index.at.clear();
    for (qsizetype i = 0; i < table.size(); ++i) {
      const QString key = rec::str(table.at(i), kId);
      // The contains test lets the first duplicate win: for ids a, b, a the key a stays at 0,
      // where a bare insert would move it to 2.
      if (!key.isEmpty() && !index.at.contains(key)) index.at.insert(key, i);
    }
  }
  return index.at.value(id, -1);
}

QCborMap first_with_id(const QCborArray& table, const QString& id) {
  // This scan accepts map entries only, so it does not share the empty-id scan of index_of.
  if (id.isEmpty()) {
    for (const QCborValue& entry : table)
      if (entry.isMap() && rec::str(entry, kId).isEmpty()) return entry.toMap();
    return {};
  }
  const qsizetype i = index_of(table, id);
  return i >= 0 ? table.at(i).toMap() : QCborMap();
}

}  // namespace

QCborMap EventService::_find_governance_card_by_id(const QString& id) {
  // An empty id is refused here, while _find_event_by_id lets it match a record without an id.
  if (id.isEmpty()) return {};
  return first_with_id(GameData::instance().GOVERNANCE_CARDS, id);
}

QCborMap EventService::_find_event_by_id(const QString& id) { return first_with_id(GameData::instance().events, id); }

int EventService::_find_event_index(const QString& id) {
  if (id.isEmpty()) return -1;
  return static_cast<int>(index_of(GameData::instance().events, id));
}

QCborMap EventService::_find_visitor_by_id(const QString& id) {
  return first_with_id(GameData::instance().VISITORS, id);
}

QCborMap EventService::_find_court_case_by_id(const QString& id) {
  return first_with_id(GameData::instance().COURT_CASES, id);
}

QCborMap EventService::_find_chain_case_by_id(const QString& id) {
  return first_with_id(GameData::instance().CHAIN_CASES, id);
}

int EventService::_find_trade_card_index(const QString& id) {
  return static_cast<int>(index_of(GameData::instance().TRADE_CARDS, id));
}

bool EventService::_is_visitor_eligible(const GameState& state, const QCborMap& visitor, int act) {
  return _is_visitor_eligible(state, cards::VisitorGate::from(visitor), act);
}

bool EventService::_is_visitor_eligible(const GameState& state, const cards::VisitorGate& visitor, int act) {
  if (visitor.empty) return false;
  if (visitor.has_require_act && visitor.require_act != act) return false;

  // A chapter the run has met or passed is not offered again.
  const QString& chain_id = visitor.chain_id;
  const int chapter = visitor.chain_chapter;
  if (!chain_id.isEmpty() && chapter > 0) {
    const int recorded = rec::int32(rec::map(state.historical_chains, chain_id), QStringLiteral("chapter"), 0);
    // With chapter 2 recorded, visitors of chapters 1 and 2 are refused and chapter 3 passes. A
    // chain without a record reads as chapter 0.
    if (recorded >= chapter) return false;
  }

  const cards::ChainRequirement& req = visitor.requires_chain;
  if (req.empty) return true;
  const QCborValue record = state.historical_chains.value(req.id);
  // A required chain the run has no record of fails here, before its outcome or history is looked
  // at.
  if (!record.isMap()) return false;
  if (req.not_outcomes.contains(rec::str(record, QStringLiteral("outcome")))) return false;
  if (req.required_chapter > 0 && rec::int32(record, QStringLiteral("chapter")) < req.required_chapter) return false;
  const QStringList history = cards::texts_of(rec::list(record, QStringLiteral("history")));
  // The whole list is compared, so order and length count: a history of a, b does not equal a
  // alone. An empty list sets no condition.
  if (!req.history_equals.isEmpty() && history != req.history_equals) return false;
  for (const QStringList& excluded : req.history_not_equals_any)
    if (history == excluded) return false;
  return true;
}

bool EventService::_is_chain_case_eligible(const QCborMap& chain_case, int act) {
  if (chain_case.isEmpty()) return false;
  // Court chains belong to the county years; street chains run in every act.
  if (rec::str(chain_case, QStringLiteral("sceneType")) != QLatin1String("street") && act > 3) return false;
  if (rec::has(chain_case, QStringLiteral("requireAct")) &&
      rec::int32(chain_case, QStringLiteral("requireAct")) != act)
    return false;
  return true;
}

void EventService::_finalize_chain_choice(GameState& state, const QCborMap& card, const QCborMap& choice) {
  const QString chain_id = rec::str(card, QStringLiteral("chain_id"));
  if (chain_id.isEmpty()) return;
  // Marked before the end test below, so the chain counts as used whether it goes on or stops.
  if (!state.used_chain_ids.contains(chain_id)) state.used_chain_ids << chain_id;

  // No next step (absent, null or not a number) or one outside the chain: it ends.
  const QCborValue next_value = choice.value(QStringLiteral("nextEvent"));
  const QCborMap chain = _find_chain_case_by_id(chain_id);
  const qsizetype steps = rec::list(chain, QStringLiteral("events")).size();
  const qint64 next = rec::to_integer(next_value, -1);
  // In a chain of 3 steps, 2 is the last index accepted; 3 ends the chain.
  if (!rec::is_number(next_value) || chain.isEmpty() || next < 0 || next >= steps) {
    state.active_case_chain = {};
    return;
  }

  QCborMap active;
  active[QStringLiteral("chain_id")] = chain_id;
  active[QStringLiteral("event_index")] = next;
  state.active_case_chain = active;

  const qint64 delay = Rng::instance().randi_range(1, 3);
  QCborMap follow_up;
  follow_up[QStringLiteral("type")] = QStringLiteral("court_chain");
  follow_up[QStringLiteral("chain_id")] = chain_id;
  follow_up[QStringLiteral("event_index")] = next;
  follow_up[QStringLiteral("title")] = cards::chain_step_title(chain, static_cast<int>(next));
  // The due time is a running month count, so delays cross the year end without extra handling:
  // year 1630, month 11 and a delay of 3 give 19574, which is month 2 of 1631.
  follow_up[QStringLiteral("ready_after")] = qint64(state.year) * 12 + state.month + delay;
  state.pending_follow_ups.append(follow_up);
}

void EventService::_remove_pending_scheduled_visitor(GameState& state, const QString& visitor_id) {
  // Drops each entry with this visitor id, duplicates included, and keeps the others in order.
  QCborArray kept;
  for (const QCborValue& entry : state.pending_scheduled_visitors)
    if (rec::str(entry, QStringLiteral("visitor_id")) != visitor_id) kept.append(entry);
  state.pending_scheduled_visitors = kept;
  if (!visitor_id.isEmpty() && !state.resolved_scheduled_visitors.contains(visitor_id))
    state.resolved_scheduled_visitors << visitor_id;
}
