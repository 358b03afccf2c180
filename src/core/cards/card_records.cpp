/*
 * Turns loosely typed CBOR records of cards, visitors and chains into plain structs with their
 * defaults filled in. The `from` functions each read one record; the table-wide accessors pass
 * such a reader to `read_once`, which keeps the results per table until the catalogue's generation
 * or the table's size changes. Single-entry lookups go through the same kept lists and answer an
 * index outside the table with a default item. Lists stay aligned with their tables, so one index
 * serves both.
 */
#include "core/cards/card_records.h"

#include <QLocale>

#include <map>

#include "core/game_data.h"
#include "core/records/rec.h"
#include "core/services/event_service.h"

namespace cards {

UpgradeOption UpgradeOption::from(const QCborMap& option) {
  UpgradeOption o;
  o.target_id = rec::str(option, QStringLiteral("target_id"));
  o.target_title = rec::str(option, QStringLiteral("target_title"));
  const QString stat = rec::str(option, QStringLiteral("cost_stat"));
  // An absent or empty `cost_stat` leaves the struct's own default, "lizheng", in place.
  if (!stat.isEmpty()) o.cost_stat = stat;
  // The fallback 20 repeats the member's default in the header; change both together, or an option
  // without a cost differs from a default-built one.
  o.cost = rec::int32(option, QStringLiteral("cost"), 20);
  return o;
}

namespace {

ActionCard::Values values_of(const QCborValue& record) {
  ActionCard::Values out;
  if (!record.isMap()) return out;
  const QCborMap m = record.toMap();
  for (auto it = m.constBegin(); it != m.constEnd(); ++it) {
    // A key that is not a string becomes the empty string here, so all such keys fall together and
    // the first one wins.
    const QString key = it.key().toString();
    if (!out.contains(key)) out.insert(key, it.value());
  }
  return out;
}

// `read` of each entry of `table`, index for index, made again when another
// catalogue is loaded or the table's size changes. Each reader (a lambda, so a
// type of its own) keeps its own lists; a map keeps what it holds in place, so
// a list handed out stays valid as tables are added.
template <typename Item, typename Read>
const QList<Item>& read_once(const QCborArray& table, Read read) {
  struct Made {
    // The largest 64-bit value marks a list not yet read, so that a new entry differs from the
    // loaded catalogue's generation and gets filled.
    quint64 generation = ~0ull;
    QList<Item> items;
  };
  static std::map<const QCborArray*, Made> made;
  // The key is the array's address, not its content. Pass arrays that stay put, such as the
  // catalogue's own: a temporary's address can be reused by another array of the same size, which
  // would then get the first one's list.
  Made& m = made[&table];
  const quint64 generation = GameData::instance().generation();
  // An entry replaced in place, with neither generation nor size changed, is not read again.
  if (m.generation != generation || m.items.size() != table.size()) {
    m.generation = generation;
    // The refill reuses the same list object, so a reference to the list sees the new items, while
    // a reference to a single item taken earlier no longer holds.
    m.items.clear();
    m.items.reserve(table.size());
    // Entries that are not records are still passed to `read` and appended; skipping one would
    // shift every later index.
    for (const QCborValue& v : table) m.items.append(read(v));
  }
  return m.items;
}

}  // namespace

ActionCard ActionCard::from(const QCborValue& record) {
  ActionCard c;
  if (!record.isMap()) return c;
  const QCborMap m = record.toMap();
  c.valid = true;
  c.id = rec::str(m, QStringLiteral("id"));
  c.bingyong = rec::str(m, QStringLiteral("cardCategory")) == EventService::BINGYONG_CARD_CATEGORY;
  c.upgrade = rec::str(m, QStringLiteral("specialType")) == QLatin1String("card_upgrade");
  c.effects = values_of(m.value(QStringLiteral("effects")));
  c.att_effects = values_of(m.value(QStringLiteral("attEffects")));
  const QCborValue by_act = m.value(QStringLiteral("effectsByAct"));
  // An empty `effectsByAct` record still sets this flag, which keeps it apart from a missing one
  // although `by_act` is empty in both cases.
  c.has_by_act = by_act.isMap();
  if (c.has_by_act) {
    const QCborMap acts = by_act.toMap();
    for (auto it = acts.constBegin(); it != acts.constEnd(); ++it) {
      const QString key = it.key().toString();
      if (!c.by_act.contains(key)) c.by_act.insert(key, values_of(it.value()));
    }
  }
  return c;
}

const QList<ActionCard>& action_cards(const QCborArray& table) {
  return read_once<ActionCard>(table, [](const QCborValue& v) { return ActionCard::from(v); });
}

const QStringList& record_ids(const QCborArray& table) {
  return read_once<QString>(table, [](const QCborValue& v) { return rec::str(v, QStringLiteral("id")); });
}

const QStringList& record_titles(const QCborArray& table) {
  return read_once<QString>(table, [](const QCborValue& v) { return rec::str(v, QStringLiteral("title")); });
}

const ActionCard& action_card(const QCborArray& table, qsizetype idx) {
  // Static because the function returns a reference; its `valid` stays false, which tells it from
  // a card that was read.
  static const ActionCard none;
  const QList<ActionCard>& cards = action_cards(table);
  return idx >= 0 && idx < cards.size() ? cards.at(idx) : none;
}

VisitorSchedule VisitorSchedule::from(const QCborMap& visitor) {
  VisitorSchedule s;
  const QCborValue raw = visitor.value(QStringLiteral("schedule"));
  if (!raw.isMap()) return s;
  const QCborMap m = raw.toMap();
  // Set even when the record is empty: year and month are then 0 and `due_time()` gives 0, while
  // year 2 and month 3 give 27.
  s.present = true;
  s.year = rec::int32(m, QStringLiteral("year"), 0);
  s.month = rec::int32(m, QStringLiteral("month"), 0);
  s.retry_mode = rec::boolean(m, QStringLiteral("retryMode"), false);
  s.max_appearances = rec::int32(m, QStringLiteral("maxAppearances"), 5);
  s.retry_gap_min = rec::int32(m, QStringLiteral("retryGapMin"), 2);
  s.retry_gap_max = rec::int32(m, QStringLiteral("retryGapMax"), 3);
  s.expire_after_turns = rec::int32(m, QStringLiteral("expireAfterTurns"), 4);
  return s;
}

const QList<VisitorSchedule>& VisitorSchedule::all(const QCborArray& visitors) {
  // An entry that is not a map converts to an empty one and yields a schedule with `present`
  // false.
  return read_once<VisitorSchedule>(visitors, [](const QCborValue& v) { return from(v.toMap()); });
}

const VisitorSchedule& VisitorSchedule::of(const QCborArray& visitors, qsizetype idx) {
  static const VisitorSchedule none;
  const QList<VisitorSchedule>& schedules = all(visitors);
  return idx >= 0 && idx < schedules.size() ? schedules.at(idx) : none;
}

ChainRequirement ChainRequirement::from(const QCborMap& visitor) {
  ChainRequirement r;
  const QCborMap m = rec::map(visitor, QStringLiteral("requireChain"));
  if (m.isEmpty()) return r;
  r.empty = false;
  r.id = rec::str(m, QStringLiteral("id"));
  r.not_outcomes = texts_of(rec::list(m, QStringLiteral("notOutcomes")));
  r.required_chapter = rec::int32(m, QStringLiteral("requiredChapter"), 0);
  r.history_equals = texts_of(rec::list(m, QStringLiteral("historyEquals")));
  for (const QCborValue& entry : rec::list(m, QStringLiteral("historyNotEqualsAny")))
    if (entry.isArray()) r.history_not_equals_any << texts_of(entry.toArray());
  return r;
}

VisitorGate VisitorGate::from(const QCborMap& visitor) {
  VisitorGate g;
  if (visitor.isEmpty()) return g;
  g.empty = false;
  g.id = rec::str(visitor, QStringLiteral("id"));
  // Presence is kept beside the number, so a missing act can be told from one written as 0.
  g.has_require_act = rec::has(visitor, QStringLiteral("requireAct"));
  g.require_act = rec::int32(visitor, QStringLiteral("requireAct"));
  g.chain_id = rec::str(visitor, QStringLiteral("chainId"));
  g.chain_chapter = rec::int32(visitor, QStringLiteral("chainChapter"), 0);
  g.requires_chain = ChainRequirement::from(visitor);
  return g;
}

const QList<VisitorGate>& VisitorGate::all(const QCborArray& visitors) {
  return read_once<VisitorGate>(visitors, [](const QCborValue& v) { return from(v.toMap()); });
}

const VisitorGate& VisitorGate::of(const QCborArray& visitors, qsizetype idx) {
  static const VisitorGate none;
  const QList<VisitorGate>& gates = all(visitors);
  return idx >= 0 && idx < gates.size() ? gates.at(idx) : none;
}

QStringList texts_of(const QCborArray& list) {
  QStringList out;
  out.reserve(list.size());
  for (const QCborValue& v : list) {
    // Integer 3 and double 3.0 both become "3", so they compare equal as text. Other kinds, null
    // among them, add an empty string, which keeps the positions and the length of the list.
    if (v.isString())
      out << v.toString();
    else if (v.isInteger())
      out << QString::number(v.toInteger());
    else if (v.isDouble())
      out << QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    else if (v.isBool())
      out << (v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    else
      out << QString();
  }
  return out;
}

QString chain_step_title(const QCborMap& chain, int step_index) {
  const QCborArray steps = rec::list(chain, QStringLiteral("events"));
  // With three events, indexes 0 to 2 look at a step; index 3 or -1 goes straight to the chain's
  // title, as does a step whose title is empty.
  if (step_index >= 0 && step_index < steps.size()) {
    const QString title = rec::str(steps.at(step_index), QStringLiteral("title"));
    if (!title.isEmpty()) return title;
  }
  const QString title = rec::str(chain, QStringLiteral("title"));
  return title.isEmpty() ? CHAIN_DEFAULT_TITLE : title;
}

const QCborArray* indexed_table(const QString& type) {
  const GameData& data = GameData::instance();
  // The pointer leads to the singleton's own member rather than a copy, so its address stays the
  // same between calls and suits the lists kept per table.
  if (type == QLatin1String("governance")) return &data.GOVERNANCE_CARDS;
  if (type == QLatin1String("trade")) return &data.TRADE_CARDS;
  if (type == QLatin1String("home")) return &data.HOME_ACTIONS;
  if (type == QLatin1String("field")) return &data.FIELD_ACTIONS;
  if (type == QLatin1String("rumor")) return &data.RUMOR_CARDS;
  return nullptr;
}

}  // namespace cards
