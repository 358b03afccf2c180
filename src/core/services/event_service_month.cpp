// The month's hand: the entry that returns, repairs or deals it, the fresh
// deal with its pools and slots, the locked hand after the terminal split,
// the rumour memory, and the test for a month nothing can be played in.

#include <QDebug>
#include <QStringBuilder>

#include <map>
#include <optional>
#include <tuple>

#include "core/cards/card_records.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/month/month_cards.h"
#include "core/records/layout.h"
#include "core/records/rec.h"
#include "core/resolution/choice_resolution.h"
#include "core/rng.h"
#include "core/services/event_service.h"

namespace {

const QString kType = QStringLiteral("type");
const QString kId = QStringLiteral("id");
const QString kIdx = QStringLiteral("idx");
const QString kTitle = QStringLiteral("title");
const QString kTag = QStringLiteral("tag");
const QString kLiangshi = QStringLiteral("liangshi");
const QString kYinliang = QStringLiteral("yinliang");
const QString kBingyong = QStringLiteral("bingyong");
const QString kReadyAfter = QStringLiteral("ready_after");

QString non_empty_or(const QString& a, const QString& b) { return a.isEmpty() ? b : a; }

// "type:rest", the form of a hand entry's identity key, made in one allocation.
QString identity(const QString& type, const QString& rest) { return type % QLatin1Char(':') % rest; }

// The list detour is there because the generator shuffles a QList in place, while a CBOR array
// comes in as a const reference. The caller's array keeps its order, and each call draws from the
// shared generator.
QCborArray shuffled(const QCborArray& pool) {
  QList<QCborValue> list;
  list.reserve(pool.size());
  for (const QCborValue& v : pool) list.append(v);
  Rng::instance().shuffle(list);
  QCborArray out;
  for (const QCborValue& v : list) out.append(v);
  return out;
}

// Takes the pool by value and hands the same object back, so a caller that moves its pool in pays
// for no copy of the entries.
month::Pool shuffled(month::Pool pool) {
  Rng::instance().shuffle(pool);
  return pool;
}

// The addresses of these strings matter as well as their text. Pool entries hold pointers to them
// and indexed_entry uses those pointers in its cache key, so they must outlive the pools and must
// not be replaced by temporaries.
const QString kGovernance = QStringLiteral("governance");
const QString kTrade = QStringLiteral("trade");
const QString kHome = QStringLiteral("home");
const QString kField = QStringLiteral("field");
const QString kRumor = QStringLiteral("rumor");

// The card's effect on each cost resource, as the reader gives it.
EventService::CostResources resource_deltas(const ActionEffectReader& effects) {
  // Slot i belongs to COST_RESOURCE_KEYS.at(i), the same order _cost_resources uses for the held
  // amounts, so affordable can compare the two by position. An effect the reader gives no number
  // for counts as 0.
  EventService::CostResources deltas{};
  for (qsizetype i = 0; i < EventService::COST_RESOURCE_KEYS.size(); ++i)
    deltas[i] = rec::to_integer(effects.effect(EventService::COST_RESOURCE_KEYS.at(i)), 0);
  return deltas;
}

// Only negative deltas are costs; a gain or a zero cannot rule a card out. Spending everything is
// allowed: a delta of -500 passes with 500 held and fails with 499.
bool affordable(const EventService::CostResources& deltas, const EventService::CostResources& held) {
  for (std::size_t i = 0; i < deltas.size(); ++i)
    if (deltas[i] < 0 && -deltas[i] > held[i]) return false;
  return true;
}

// Each card's resource effects in one act, plain and upgraded. The pools test
// every card every deal, while these change only with the act or another
// catalogue, so they are read once per act while the catalogue stays loaded.
struct ResourceDeltas {
  EventService::CostResources plain, upgraded;
};

// Position i here belongs to position i of cards::action_cards(table), so callers index both with
// one counter. The cache is keyed by the table's address and the act, so pass the catalogue's own
// array and not a copy. The map keeps references steady when another act or table is added, but a
// later call after a catalogue change rewrites the list behind them.
const QList<ResourceDeltas>& resource_deltas_in_act(const QCborArray& table, int act) {
  struct Made {
    quint64 generation = ~0ull;
    QList<ResourceDeltas> deltas;
  };
  static std::map<std::pair<const QCborArray*, int>, Made> made;
  Made& m = made[{&table, act}];
  const quint64 generation = GameData::instance().generation();
  // The generation starts at all ones, so a new cache slot is filled on first use. The size test
  // also rebuilds the list if the table's length has changed under the same generation, which
  // keeps the position lookups in range.
  if (m.generation != generation || m.deltas.size() != table.size()) {
    m.generation = generation;
    m.deltas.clear();
    for (const cards::ActionCard& card : cards::action_cards(table))
      m.deltas.append({resource_deltas(ActionEffectReader(card, act, false)),
                       resource_deltas(ActionEffectReader(card, act, true))});
  }
  return m.deltas;
}

// Whether the held resources cover `card`, whose effects this act are `deltas`.
bool meets_resource_requirements(const GameState& state, const cards::ActionCard& card, const ResourceDeltas& deltas,
                                 const EventService::CostResources& held) {
  // The upgrade state belongs to the run and not to the catalogue, which is why both variants are
  // cached and the choice between them is made here on each test.
  return affordable(EventService::_is_card_id_upgraded(state, card.id) ? deltas.upgraded : deltas.plain, held);
}

}  // namespace

// --- shared pieces -------------------------------------------------------------

namespace month {

// With months running from 1 to 12 this gives consecutive numbers across a year's end: year 1
// month 12 is 24 and year 2 month 1 is 25. Follow-ups are timed on this scale, and its parity
// picks the alternating slot in deal_fresh.
int time_index(const GameState& state) { return state.year * 12 + state.month; }

// No zero padding: year 17 month 1 gives "17-1". The catalogue's schedule has to spell its keys
// the same way or the lookup finds nothing.
QString schedule_key(const GameState& state) {
  return QString::number(state.year) % QLatin1Char('-') % QString::number(state.month);
}

const QString& scheduled_story_id(const GameState& state) {
  // The schedule read once per loaded catalogue; a key written twice keeps its
  // first value and a value that is no text reads as none, as a record read does.
  static quint64 built_for = ~0ull;
  static QHash<QString, QString> ids;
  static const QString none;
  const GameData& data = GameData::instance();
  if (built_for != data.generation()) {
    built_for = data.generation();
    ids.clear();
    const QCborMap& schedule = data.SPECIAL_EVENT_SCHEDULE;
    for (auto it = schedule.constBegin(); it != schedule.constEnd(); ++it) {
      const QCborValue key = it.key();
      if (key.isString() && !ids.contains(key.toString())) ids.insert(key.toString(), rec::to_str(it.value()));
    }
  }
  // The result refers into the static table or to the static empty string, so it costs no copy but
  // should not be held across a catalogue reload, which clears the table.
  const auto it = ids.constFind(schedule_key(state));
  return it == ids.constEnd() ? none : *it;
}

// Both the position and the id are stored. The identity key prefers the id and falls back to the
// position when the id is blank, so a record without an id can still be told apart in a hand.
QCborMap indexed_card(const QString& type, qsizetype idx, const QCborMap& record, const QString& tag, bool with_note) {
  QCborMap card;
  card[kType] = type;
  card[kIdx] = qint64(idx);
  card[kId] = rec::str(record, kId);
  card[kTitle] = rec::str(record, kTitle);
  card[kTag] = tag;
  if (with_note && rec::has(record, QStringLiteral("note"))) card[QStringLiteral("note")] = record.value(QStringLiteral("note"));
  return card;
}

bool is_bingyong(const QCborMap& record) {
  return rec::str(record, QStringLiteral("cardCategory")) == EventService::BINGYONG_CARD_CATEGORY;
}

// Reads the id by position from the list kept for the table, so idx has to be a valid position in
// that same table.
const QString& PoolEntry::id() const { return cards::record_ids(*table).at(idx); }

// This must give the same text as _month_card_identity_key does for the map that entry() builds,
// because deal_fresh mixes keys from both in one set. An indexed card with no id at position 4 of
// the home table gives "home:4" either way. If the two drift apart, a card already in the hand can
// be dealt twice.
QString PoolEntry::identity_key() const {
  switch (kind) {
    case Kind::Indexed: return identity(*type, id().isEmpty() ? QString::number(idx) : id());
    case Kind::Court: return identity(QStringLiteral("court"), id());
    case Kind::Chain: return identity(QStringLiteral("court_chain"), id());
    case Kind::Visitor: return identity(QStringLiteral("visitor"), id());
  }
  return {};
}

namespace {

// The hand entries of indexed cards, made once per loaded catalogue; a deal
// takes shared copies of them.
const QCborMap& indexed_entry(const PoolEntry& e) {
  using Key = std::tuple<const QCborArray*, const QString*, const QString*, bool>;
  static quint64 built_for = ~0ull;
  static std::map<Key, QList<std::optional<QCborMap>>> made;
  const quint64 generation = GameData::instance().generation();
  if (built_for != generation) {
    built_for = generation;
    made.clear();
  }
  // The key compares addresses, not text, so two entries share a cached map only if they name the
  // same table, type string and tag string. The note flag is part of the key because it changes
  // the map's content.
  QList<std::optional<QCborMap>>& entries = made[Key{e.table, e.type, e.tag, e.with_note}];
  if (entries.size() != e.table->size()) entries = QList<std::optional<QCborMap>>(e.table->size());
  // Filled on the first request for this position, so records that are never dealt are never
  // turned into hand entries.
  std::optional<QCborMap>& entry = entries[e.idx];
  if (!entry) entry = indexed_card(*e.type, e.idx, e.record().toMap(), *e.tag, e.with_note);
  return *entry;
}

}  // namespace

// The values given to fill must follow the order of the names in the layout above them. A chain
// entry is made with event_index 0, since only unopened chains come from a pool; later steps enter
// the hand through deal_follow_ups with their own index.
QCborMap PoolEntry::entry() const {
  static const rec::Layout court{"type", "case_id", "title", "tag"};
  static const rec::Layout chain{"type", "chain_id", "event_index", "title", "tag"};
  static const rec::Layout visitor{"type", "visitor_id", "title", "tag"};
  switch (kind) {
    case Kind::Indexed: return indexed_entry(*this);
    case Kind::Court: return court.fill({QStringLiteral("court"), id(), rec::str(record(), kTitle), *tag});
    case Kind::Chain:
      return chain.fill({QStringLiteral("court_chain"), id(), 0, cards::chain_step_title(record().toMap(), 0), *tag});
    case Kind::Visitor: return visitor.fill({QStringLiteral("visitor"), id(), rec::str(record(), kTitle), *tag});
  }
  return {};
}

QCborArray entries_of(const Pool& pool) {
  QCborArray out;
  for (const PoolEntry& e : pool) out.append(e.entry());
  return out;
}

// Takes the first unused entry in pool order, so the randomness of a pick comes from the earlier
// shuffle. The pointer is into `pool` and is valid only while that pool lives unchanged. `key` is
// an output: the chosen entry's key, or empty when nothing is found.
const PoolEntry* first_distinct(const Pool& pool, const QSet<QString>& used, QString& key) {
  for (const PoolEntry& e : pool) {
    key = e.identity_key();
    if (!key.isEmpty() && !used.contains(key)) return &e;
  }
  key.clear();
  return nullptr;
}

namespace {

// Keeps the addresses of `type`, `table` and `tag`, so the arguments must be long-lived objects
// such as the constants above and the catalogue's tables. The kind is not set here; the entry
// relies on its default being Indexed.
PoolEntry indexed(const QString& type, const QCborArray& table, qsizetype idx, const QString& tag, bool with_note) {
  PoolEntry e;
  e.type = &type;
  e.table = &table;
  e.idx = idx;
  e.tag = &tag;
  e.with_note = with_note;
  return e;
}

// Leaves `type` and `with_note` unset: for the court, chain and visitor kinds, entry() and
// identity_key() write the type name themselves and read neither field.
PoolEntry by_kind(PoolEntry::Kind kind, const QCborArray& table, qsizetype idx, const QString& tag) {
  PoolEntry e;
  e.kind = kind;
  e.table = &table;
  e.idx = idx;
  e.tag = &tag;
  return e;
}

// Court cases not yet resolved in the run, in the street or in the court.
// A court case's id and scene, read once per loaded catalogue.
struct CaseFacts {
  QString id;  // empty for an entry that is no record or has no id
  bool street = false;
};

// An unusable record still gets a row with a blank id, so row i stays in step with table position
// i, which court_cases stores in its entries. There is one cache with no note of the table it came
// from, so it serves a single table: the COURT_CASES its one caller passes.
const QList<CaseFacts>& case_facts(const QCborArray& table) {
  static quint64 built_for = ~0ull;
  static qsizetype built_size = -1;
  static QList<CaseFacts> facts;
  const quint64 generation = GameData::instance().generation();
  if (built_for != generation || built_size != table.size()) {
    built_for = generation;
    built_size = table.size();
    facts.clear();
    for (const QCborValue& v : table)
      facts.append({v.isMap() ? rec::str(v, kId) : QString(),
                    rec::str(v, QStringLiteral("sceneType")) == QLatin1String("street")});
  }
  return facts;
}

// A case is left out if it is in either used list. The `street` flag both filters by scene and
// selects the tag, so court_slot_pool and street_slot_pool split the same table without overlap.
Pool court_cases(const GameState& state, bool street) {
  Pool out;
  const QCborArray& table = GameData::instance().COURT_CASES;
  const QList<CaseFacts>& facts = case_facts(table);
  for (qsizetype i = 0; i < facts.size(); ++i) {
    const QString& id = facts.at(i).id;
    if (id.isEmpty()) continue;
    if (facts.at(i).street != street) continue;
    if (state.used_month_court.contains(id) || state.used_case_ids.contains(id)) continue;
    out.append(by_kind(PoolEntry::Kind::Court, table, i, street ? TAG_STREET : TAG_COURT));
  }
  return out;
}

}  // namespace

// Joins governance, trade and home cards in table order and draws nothing; governance_class_pool
// does the shuffling. Only the governance cards are tested against the held resources. Trade and
// home records need only be maps, so one the player cannot pay for can still be dealt.
Pool regular_governance_pool(const GameState& state) {
  const GameData& data = GameData::instance();
  const EventService::CostResources held = EventService::_cost_resources(state);
  const QList<cards::ActionCard>& governance = cards::action_cards(data.GOVERNANCE_CARDS);
  const QList<ResourceDeltas>& deltas =
      resource_deltas_in_act(data.GOVERNANCE_CARDS, EventService::_get_current_act(state));
  Pool out;
  out.reserve(governance.size() + data.TRADE_CARDS.size() + data.HOME_ACTIONS.size());
  for (qsizetype i = 0; i < governance.size(); ++i) {
    const cards::ActionCard& card = governance.at(i);
    // Cards marked bingyong are kept out because bingyong_member_pool offers them for the
    // alternating slot.
    if (!card.valid || card.bingyong) continue;
    // Upgrade cards must pass a test against the run as well. It needs the raw record, fetched
    // from the same position as the parsed card.
    if (card.upgrade && !EventService::_is_card_upgrade_eligible(state, data.GOVERNANCE_CARDS.at(i).toMap())) continue;
    if (!meets_resource_requirements(state, card, deltas.at(i), held)) continue;
    out.append(indexed(kGovernance, data.GOVERNANCE_CARDS, i, TAG_GOVERNANCE, true));
  }
  for (qsizetype i = 0; i < data.TRADE_CARDS.size(); ++i)
    if (data.TRADE_CARDS.at(i).isMap()) out.append(indexed(kTrade, data.TRADE_CARDS, i, TAG_TRADE, true));
  for (qsizetype i = 0; i < data.HOME_ACTIONS.size(); ++i)
    if (data.HOME_ACTIONS.at(i).isMap()) out.append(indexed(kHome, data.HOME_ACTIONS, i, TAG_HOME, false));
  return out;
}

QCborArray regular_governance_cards(const GameState& state) { return entries_of(regular_governance_pool(state)); }

// Same cost test as the governance cards, but with no upgrade test, and the entries carry no note.
Pool regular_field_pool(const GameState& state) {
  const GameData& data = GameData::instance();
  const EventService::CostResources held = EventService::_cost_resources(state);
  const QList<cards::ActionCard>& field = cards::action_cards(data.FIELD_ACTIONS);
  const QList<ResourceDeltas>& deltas = resource_deltas_in_act(data.FIELD_ACTIONS, EventService::_get_current_act(state));
  Pool out;
  out.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    const cards::ActionCard& card = field.at(i);
    if (!card.valid || card.bingyong) continue;
    if (!meets_resource_requirements(state, card, deltas.at(i), held)) continue;
    out.append(indexed(kField, data.FIELD_ACTIONS, i, TAG_FIELD, false));
  }
  return out;
}

QCborArray regular_field_cards(const GameState& state) { return entries_of(regular_field_pool(state)); }

Pool governance_class_pool(GameState& state) {
  Pool pool = shuffled(regular_governance_pool(state));
  // The act test comes first, so in acts 1 to 3 the chance is not rolled and no random number is
  // used. From act 4 on the roll is spent even when the card is not in the pool.
  if (EventService::_get_current_act(state) > 3 &&
      Rng::instance().randf() < EventService::ZHENGWU_MASTER_ACT456_FRONT_CHANCE) {
    for (qsizetype i = 0; i < pool.size(); ++i) {
      if (pool.at(i).id() != EventService::ZHENGWU_MASTER_ID) continue;
      // Being first in the pool is what gets the card dealt: first_distinct takes entries from the
      // front, so it goes to the first governance pick unless its key is already used. The other
      // cards keep their shuffled order.
      pool.move(i, 0);
      break;
    }
  }
  return pool;
}

Pool court_slot_pool(GameState& state) {
  Pool pool = court_cases(state, false);
  // While a chain is active no new chain is offered, and the pool holds single court cases alone.
  // The active chain's next step arrives as a follow-up instead.
  if (state.active_case_chain.isEmpty()) {
    const int act = EventService::_get_current_act(state);
    const QCborArray& table = GameData::instance().CHAIN_CASES;
    const QStringList& ids = cards::record_ids(table);
    for (qsizetype i = 0; i < table.size(); ++i) {
      const QCborValue v = table.at(i);
      const QString& id = ids.at(i);
      if (!v.isMap() || id.isEmpty() || state.used_chain_ids.contains(id)) continue;
      if (!EventService::_is_chain_case_eligible(v.toMap(), act)) continue;
      pool.append(by_kind(PoolEntry::Kind::Chain, table, i, TAG_COURT));
    }
  }
  return shuffled(pool);
}

Pool street_slot_pool(GameState& state) {
  Pool pool = court_cases(state, true);
  const int act = EventService::_get_current_act(state);
  const QCborArray& table = GameData::instance().VISITORS;
  const QList<cards::VisitorGate>& gates = cards::VisitorGate::all(table);
  const QList<cards::VisitorSchedule>& schedules = cards::VisitorSchedule::all(table);
  for (qsizetype i = 0; i < table.size(); ++i) {
    const cards::VisitorGate& gate = gates.at(i);
    const QString& id = gate.id;
    // Visitors with a schedule are skipped here because they come through the queue that
    // deal_scheduled_visitor reads. Offering them here too would let them turn up outside their
    // schedule.
    if (!table.at(i).isMap() || id.isEmpty() || schedules.at(i).present) continue;
    if (state.used_month_visitors.contains(id) || !EventService::_is_visitor_eligible(state, gate, act)) continue;
    pool.append(by_kind(PoolEntry::Kind::Visitor, table, i, TAG_STREET));
  }
  return shuffled(pool);
}

Pool field_slot_pool(GameState& state) { return shuffled(regular_field_pool(state)); }

Pool rumor_slot_pool(GameState& state) {
  const QStringList recent = EventService::_get_recent_rumor_card_ids(state);
  const QCborArray& table = GameData::instance().RUMOR_CARDS;
  const QStringList& ids = cards::record_ids(table);
  Pool pool;
  for (qsizetype i = 0; i < table.size(); ++i) {
    // Rumours in the recent window are left out entirely, so the pool can be empty when all of
    // them were seen lately. deal_fresh then falls back to the bingyong pool.
    if (!table.at(i).isMap() || recent.contains(ids.at(i))) continue;
    pool.append(indexed(kRumor, table, i, TAG_RUMOR, false));
  }
  return shuffled(pool);
}

// Collects the cards that both regular pools pass over. They keep their own type, so the identity
// key is still "governance:..." or "field:...", while the shared tag lets the deal see that the
// alternating slot is taken. The result is in table order; deal_fresh shuffles it.
Pool bingyong_member_pool(const GameState& state) {
  const GameData& data = GameData::instance();
  const EventService::CostResources held = EventService::_cost_resources(state);
  Pool out;
  for (const auto& [type, table] : {std::pair{&kGovernance, &data.GOVERNANCE_CARDS}, std::pair{&kField, &data.FIELD_ACTIONS}}) {
    const QList<cards::ActionCard>& read = cards::action_cards(*table);
    const QList<ResourceDeltas>& deltas = resource_deltas_in_act(*table, EventService::_get_current_act(state));
    for (qsizetype i = 0; i < read.size(); ++i) {
      const cards::ActionCard& card = read.at(i);
      if (!card.valid || !card.bingyong) continue;
      if (!meets_resource_requirements(state, card, deltas.at(i), held)) continue;
      out.append(indexed(*type, *table, i, EventService::BINGYONG_CARD_TAG, true));
    }
  }
  return out;
}

}  // namespace month

// --- identity, tags, costs ---------------------------------------------------------

QString EventService::_month_card_identity_key(const QCborMap& card) {
  // Tries the id, then the position, then the first of the listed fields that is present. A mutiny
  // card of level 2 has neither id nor position and gives "mutiny:2". An empty result means the
  // card cannot be compared, and callers do not count it as used.
  const QString type = rec::str(card, kType);
  if (type.isEmpty()) return {};
  const QString id = rec::str(card, kId);
  if (!id.isEmpty()) return identity(type, id);
  // Each key is looked up once: its presence and value come from one find.
  if (const auto idx = card.constFind(QLatin1String("idx")); idx != card.constEnd())
    return identity(type, QString::number(rec::to_integer(idx.value())));
  for (const char* key : {"case_id", "chain_id", "visitor_id", "riot_level", "mutiny_level"}) {
    const auto found = card.constFind(QLatin1String(key));
    if (found == card.constEnd()) continue;
    const QCborValue v = found.value();
    // Levels are numbers and ids are text, so both are accepted. A field that is present with
    // another kind of value still ends the search and gives the type with nothing after the colon.
    const QString text = v.isString() ? v.toString() : rec::is_number(v) ? QString::number(rec::to_integer(v)) : QString();
    return identity(type, text);
  }
  return {};
}

// The counterpart of month::first_distinct for pools already turned into CBOR. An empty map means
// no unused card was left, and entries without a key are passed over.
QCborMap EventService::_take_distinct(const QCborArray& pool, const QSet<QString>& used_keys) {
  for (const QCborValue& v : pool) {
    if (!v.isMap()) continue;
    const QString key = _month_card_identity_key(v.toMap());
    if (!key.isEmpty() && !used_keys.contains(key)) return v.toMap();
  }
  return {};
}

bool EventService::_hand_has_tag(const QCborArray& cards, const QString& tag) {
  for (const QCborValue& c : cards)
    if (rec::str(c, kTag) == tag) return true;
  return false;
}

bool EventService::_card_meets_resource_requirements(const GameState& state, const QCborMap& card) {
  return _card_meets_resource_requirements(state, cards::ActionCard::from(card));
}

bool EventService::_card_meets_resource_requirements(const GameState& state, const cards::ActionCard& card) {
  return _card_meets_resource_requirements(state, card, _cost_resources(state));
}

EventService::CostResources EventService::_cost_resources(const GameState& state) {
  // The array has a fixed size while the key list is sized at run time, so both are checked. A
  // fourth key without a larger array would make the loop below write past its end.
  static_assert(std::tuple_size_v<CostResources> == 3);
  Q_ASSERT(COST_RESOURCE_KEYS.size() == 3);
  CostResources held{};
  for (qsizetype i = 0; i < COST_RESOURCE_KEYS.size(); ++i) held[i] = rec::integer(state.city, COST_RESOURCE_KEYS.at(i), 0);
  return held;
}

bool EventService::_card_meets_resource_requirements(const GameState& state, const cards::ActionCard& card,
                                                     const CostResources& held) {
  return affordable(resource_deltas(ActionEffectReader(state, card)), held);
}

// Decides whether deal_fresh puts the grain purchase in the hand outright. The answer is no
// without city data, when the catalogue lacks the card, or when its effects show no gain or no
// cost. The fallbacks of 1000 grain and 1200 silver apply when an effect is not given as a number.
bool EventService::_should_prioritize_buy_grain(const GameState& state) {
  if (state.city.isEmpty()) return false;
  const int idx = _find_trade_card_index(month::BUY_GRAIN_ID);
  if (idx < 0) return false;
  const ActionEffectReader effects(state, cards::action_card(GameData::instance().TRADE_CARDS, idx));
  const qint64 grain_gain = rec::to_integer(effects.effect(kLiangshi), 1000);
  const qint64 silver_cost = std::abs(rec::to_integer(effects.effect(kYinliang), -1200));
  if (grain_gain <= 0 || silver_cost <= 0) return false;
  const qint64 grain = rec::integer(state.city, kLiangshi, 0);
  // Grain must be no more than the larger of one purchase and the bingyong figure, and silver must
  // cover two purchases. With a gain of 1000, a cost of 1200 and bingyong at 800, grain 900 and
  // silver 2400 pass; silver 2399 or grain 1001 fails.
  return grain <= std::max(grain_gain, rec::integer(state.city, kBingyong, 0)) &&
         rec::integer(state.city, kYinliang, 0) >= 2 * silver_cost;
}

// True when no choice record lacks an enterBranch field. An event without choices is not direct,
// and choices that are not maps are ignored.
bool EventService::_is_direct_story_event(const QCborMap& event) {
  const QCborArray choices = rec::list(event, QStringLiteral("choices"));
  if (choices.isEmpty()) return false;
  for (const QCborValue& ch : choices)
    if (ch.isMap() && !ch.toMap().contains(QStringLiteral("enterBranch"))) return false;
  return true;
}

// --- recent rumours ------------------------------------------------------------------

QStringList EventService::_get_recent_rumor_card_ids(const GameState& state) {
  QStringList out;
  for (const QString& id : state.recent_rumor_card_ids)
    if (!id.isEmpty()) out << id;
  return out;
}

void EventService::_remember_rumor_card_id(GameState& state, const QString& id) {
  if (id.isEmpty()) return;
  // The list runs from oldest to newest. Removing the id before appending it moves a repeated
  // rumour to the end instead of listing it twice: seeing A again in [A, B] gives [B, A]. The trim
  // below then drops the oldest ids first.
  QStringList ids = _get_recent_rumor_card_ids(state);
  ids.removeAll(id);
  ids << id;
  while (ids.size() > RUMOR_CARD_RECENT_WINDOW) ids.removeFirst();
  state.recent_rumor_card_ids = ids;
}

// Can be run again on the same hand without filling the window with repeats, which matters because
// generate_month_cards calls it each time it refreshes a cached hand.
void EventService::_remember_visible_rumor_cards(GameState& state, const QCborArray& cards) {
  for (const QCborValue& c : cards)
    if (rec::str(c, kType) == QLatin1String("rumor")) _remember_rumor_card_id(state, rec::str(c, kId));
}

// --- the terminal fork ---------------------------------------------------------------

bool EventService::_needs_terminal_fork_recovery(const GameState& state) {
  if (!state.is_governance_mode() || state.is_after_sun_chuanting_branch_split()) return false;
  // The fork month itself is not overdue: 17-1 gives false, while 17-2 and 18-1 give true.
  return state.year > 17 || (state.year == 17 && state.month > 1);
}

bool EventService::_recover_overdue_terminal_fork(GameState& state) {
  if (!_needs_terminal_fork_recovery(state)) return false;
  // Rewinds the date and drops what belonged to the later month. The hand has to be emptied here,
  // or generate_month_cards could go on with cards dealt for another date. Visitors and the active
  // chain are cleared with it.
  state.year = 17;
  state.month = 1;
  state.action_points = state.monthly_action_points();
  state.month_cards = {};
  state.month_cards_done.clear();
  state.current_month_card_index = -1;
  state.month_visitors.clear();
  state.active_case_chain = {};
  return true;
}

// Rebuilt on each call and stored over the old hand, with the done list cleared, so nothing is
// kept from a hand dealt earlier. It holds one card, or none when the branch has no event at the
// current index.
QCborArray EventService::_generate_sun_chuanting_locked_month_cards(GameState& state) {
  // Draw-free routing with the run state: the card only needs id, title and choices.
  const QCborMap event = get_branch_event_no_variants(state.branch, state.branch_index, state.tags, state);
  QCborArray hand;
  if (!event.isEmpty()) {
    QCborMap card;
    card[kType] = QStringLiteral("story");
    card[kId] = rec::str(event, kId);
    card[kTitle] = rec::str(event, kTitle, month::TAG_STORY);
    card[kTag] = month::TAG_LOCKED_STORY;
    card[QStringLiteral("direct")] = _is_direct_story_event(event);
    hand.append(card);
  }
  state.month_cards = hand;
  state.month_cards_done.clear();
  return hand;
}

// --- pools -----------------------------------------------------------------------------

QCborArray EventService::_build_governance_class_pool(GameState& state) {
  return month::entries_of(month::governance_class_pool(state));
}

QCborArray EventService::_build_court_slot_pool(GameState& state) {
  return month::entries_of(month::court_slot_pool(state));
}

QCborArray EventService::_build_street_slot_pool(GameState& state) {
  return month::entries_of(month::street_slot_pool(state));
}

QCborArray EventService::_build_field_slot_pool(GameState& state) {
  return month::entries_of(month::field_slot_pool(state));
}

QCborArray EventService::_build_rumor_slot_pool(GameState& state) {
  return month::entries_of(month::rumor_slot_pool(state));
}

QCborArray EventService::_collect_bingyong_member_cards(const GameState& state) {
  return month::entries_of(month::bingyong_member_pool(state));
}

// --- the hand ----------------------------------------------------------------------------

QCborArray EventService::_materialized_month_cards(GameState& state) {
  if (!state.month_cards.isEmpty()) return state.month_cards;
  return generate_month_cards(state);
}

namespace {

QCborArray deal_fresh(GameState& state);

}  // namespace

QCborArray EventService::generate_month_cards(GameState& state) {
  if (!state.is_governance_mode()) return {};
  // Must come before the hand is looked at, since it can change the date and empty the hand.
  _recover_overdue_terminal_fork(state);
  if (state.is_after_sun_chuanting_branch_split()) return _generate_sun_chuanting_locked_month_cards(state);

  if (!state.month_cards.isEmpty()) {
    // Once a card has been played the hand is fixed: it is returned without the schedule check or
    // the refresh, so the cards do not change in the middle of a month.
    if (!state.month_cards_done.isEmpty()) return state.month_cards;
    // The refresh runs only if the hand still fits the schedule, and it may change the stored
    // hand, so the order of the two calls matters. If either fails, the hand is thrown away and
    // dealt anew.
    if (_cached_month_cards_match_schedule(state) && _refresh_invalid_cached_month_cards(state)) {
      _remember_visible_rumor_cards(state, state.month_cards);
      return state.month_cards;
    }
    state.month_cards = {};
    state.month_cards_done.clear();
    // deal_fresh sets the hand and the done list but not this index, so it is reset here;
    // otherwise it could point into the discarded hand.
    state.current_month_card_index = -1;
  }
  return deal_fresh(state);
}

namespace {

// The cause affects the wording only at levels 1 and 2; from level 3 on both causes share one
// title.
QString mutiny_title(int level, bool over_grain) {
  if (level >= 3) return QStringLiteral("军营哗变");
  if (level == 2) return over_grain ? QStringLiteral("聚众讨粮") : QStringLiteral("聚众讨饷");
  return over_grain ? QStringLiteral("克扣口粮") : QStringLiteral("欠饷闹营");
}

QString riot_title(int level) {
  if (level >= 3) return QStringLiteral("揭竿而起");
  if (level == 2) return QStringLiteral("聚众哗变");
  return QStringLiteral("小股闹事");
}

// Due follow-ups of chains and visitors; what finds no place goes back 1 or 2 months on.
void deal_follow_ups(GameState& state, QCborArray& hand, int now, int act) {
  QCborArray due;
  QCborArray rest;
  for (const QCborValue& f : state.pending_follow_ups) {
    if (rec::integer(f, kReadyAfter, 0) <= now)
      due.append(f);
    else
      rest.append(f);
  }
  // The queue is cut down to the entries not yet due before any are dealt. Entries put back below
  // join the new queue and are not looked at again in this pass. An entry without a ready time
  // counts as 0 and is due at once.
  state.pending_follow_ups = rest;

  for (const QCborValue& value : due) {
    QCborMap f = value.toMap();
    const QString type = rec::str(f, kType);
    const bool visitor_type = type == QLatin1String("visitor");
    const QCborMap content = visitor_type ? EventService::_find_visitor_by_id(rec::str(f, QStringLiteral("visitor_id")))
                                          : EventService::_find_chain_case_by_id(rec::str(f, QStringLiteral("chain_id")));
    bool dealt = false;
    // Follow-ups stop at three cards, which leaves at least two of the five places for the grain
    // card and the slots. The tag tests also hold them to one court and one street card per hand.
    if (hand.size() < 3) {
      if (type == QLatin1String("court_chain") && !EventService::_hand_has_tag(hand, month::TAG_COURT) &&
          !content.isEmpty() && EventService::_is_chain_case_eligible(content, act)) {
        QCborMap card;
        card[kType] = QStringLiteral("court_chain");
        card[QStringLiteral("chain_id")] = rec::str(f, QStringLiteral("chain_id"));
        card[QStringLiteral("event_index")] = rec::integer(f, QStringLiteral("event_index"), 0);
        // The title stored with the follow-up wins, then the catalogue's, then the default, so the
        // card has a title even when the first two are blank.
        card[kTitle] = non_empty_or(rec::str(f, kTitle), non_empty_or(rec::str(content, kTitle), cards::CHAIN_DEFAULT_TITLE));
        card[kTag] = month::TAG_COURT;
        hand.append(card);
        dealt = true;
      } else if (visitor_type && !EventService::_hand_has_tag(hand, month::TAG_STREET) && !content.isEmpty()) {
        QCborMap card;
        card[kType] = QStringLiteral("visitor");
        card[QStringLiteral("visitor_id")] = rec::str(f, QStringLiteral("visitor_id"));
        card[kTitle] = non_empty_or(rec::str(f, kTitle), non_empty_or(rec::str(content, kTitle), QStringLiteral("访客")));
        card[kTag] = month::TAG_STREET;
        hand.append(card);
        dealt = true;
      }
    }
    // A follow-up whose record is not found in the catalogue is dropped for good, as it could
    // never be dealt. One that merely lacks room, meets a taken tag or does not fit the act is
    // postponed.
    if (dealt || content.isEmpty()) continue;
    // The random part is 0 or 1, so a follow-up put back at time 205 becomes due at 206 or 207.
    // Each postponement uses one draw.
    f[kReadyAfter] = qint64(now) + 1 + Rng::instance().randi_range(0, 1);
    state.pending_follow_ups.append(f);
  }
}

// At most one queued scheduled visitor, and only while the hand has room and no street card.
void deal_scheduled_visitor(GameState& state, QCborArray& hand, int act) {
  for (qsizetype i = 0; i < state.pending_scheduled_visitors.size(); ++i) {
    // Tested before each entry, so the street tag of a visitor just dealt ends the loop on the
    // next round. Entries that are not eligible or still cooling down are stepped over and stay
    // queued.
    if (hand.size() >= 3 || EventService::_hand_has_tag(hand, month::TAG_STREET)) return;
    QCborMap entry = state.pending_scheduled_visitors.at(i).toMap();
    const QString id = rec::str(entry, QStringLiteral("visitor_id"));
    const QCborMap visitor = EventService::_find_visitor_by_id(id);
    if (visitor.isEmpty() || !EventService::_is_visitor_eligible(state, visitor, act)) continue;
    if (rec::integer(entry, QStringLiteral("cooldown"), 0) > 0) continue;
    QCborMap card;
    card[kType] = QStringLiteral("visitor");
    card[QStringLiteral("visitor_id")] = id;
    card[kTitle] = rec::str(visitor, kTitle);
    card[kTag] = month::TAG_STREET;
    card[QStringLiteral("scheduled")] = true;
    hand.append(card);
    // The visitor stays in the queue, marked as shown, and is not removed by being dealt. `entry`
    // is a copy, so without the write back below the mark would be lost.
    entry[QStringLiteral("shown_pending")] = true;
    state.pending_scheduled_visitors[i] = entry;
  }
}

// Builds the hand by priority: story, crises, follow-ups, a scheduled visitor, the grain card,
// then the slots up to five cards. The steps also share one random generator, so moving one that
// draws changes what later ones deal from the same generator state.
QCborArray deal_fresh(GameState& state) {
  const GameData& data = GameData::instance();
  const int now = month::time_index(state);
  const int act = EventService::_get_current_act(state);
  QCborArray hand;

  // The month's story event.
  const QString story_id = month::scheduled_story_id(state);
  // A month without a scheduled event looks nothing up.
  const QCborMap story = story_id.isEmpty() ? QCborMap() : EventService::_find_event_by_id(story_id);
  const bool has_story = !story_id.isEmpty() && !story.isEmpty();
  if (has_story) {
    static const rec::Layout layout{"type", "id", "title", "tag", "direct"};
    hand.append(layout.fill({QStringLiteral("story"), story_id, rec::str(story, kTitle, month::TAG_STORY), month::TAG_STORY,
                             EventService::_is_direct_story_event(story)}));
  }

  // Has to run before deal_scheduled_visitor, so that a visitor queued now can still appear in
  // this month's hand.
  EventService::_queue_due_scheduled_visitors(state, now);

  // Crises: a mutiny first; with a story card and a mutiny no riot is rolled.
  const int mutiny = state.check_mutiny();
  if (mutiny > 0) {
    qint64 silver_net = 0;
    for (const QCborValue& row : state.monthly_silver_breakdown) silver_net += rec::integer(row, QStringLiteral("value"));
    const qint64 grain = rec::integer(state.city, kLiangshi, 0) + state.get_monthly_grain_net_change();
    const qint64 silver = rec::integer(state.city, kYinliang, 0) + silver_net;
    const bool grain_short = grain <= 0;
    // Names grain as the cause if projected grain is used up, silver if only silver is, and grain
    // again if neither is. Stock 300 with a net change of -400 projects to -100, so grain;
    // projected grain 500 with silver -200 gives silver.
    const bool over_grain = (grain_short || silver <= 0) ? grain_short : true;
    static const rec::Layout layout{"type", "mutiny_level", "title", "tag", "cause_grain"};
    hand.append(layout.fill(
        {QStringLiteral("mutiny"), mutiny, mutiny_title(mutiny, over_grain), month::TAG_MUTINY, over_grain}));
  }
  if (!(has_story && mutiny > 0)) {
    const int riot = state.check_riot();
    if (riot > 0) {
      static const rec::Layout layout{"type", "riot_level", "title", "tag"};
      hand.append(layout.fill({QStringLiteral("riot"), riot, riot_title(riot), month::TAG_RIOT}));
    }
  }

  deal_follow_ups(state, hand, now, act);
  deal_scheduled_visitor(state, hand, act);

  const int grain_idx = EventService::_find_trade_card_index(month::BUY_GRAIN_ID);
  // This card skips the shuffled pools and takes a place before the slots are filled. Its key goes
  // into `used` below, so the governance pool, which also holds trade cards, does not deal it a
  // second time.
  if (EventService::_should_prioritize_buy_grain(state) && grain_idx >= 0 && hand.size() < 5) {
    QCborMap card;
    card[kType] = QStringLiteral("trade");
    card[kIdx] = grain_idx;
    card[kId] = month::BUY_GRAIN_ID;
    card[kTitle] = rec::str(data.TRADE_CARDS.at(grain_idx), kTitle);
    card[kTag] = month::TAG_TRADE;
    hand.append(card);
  }

  // What the slots ask of the hand, kept up to date as cards are taken.
  QSet<QString> used;
  // Two separate guards: `used` stops the same card from coming twice, while `tags` stops a second
  // card of a kind, such as another court case after a chain follow-up.
  QStringList tags;
  for (const QCborValue& c : hand) {
    const QString key = EventService::_month_card_identity_key(c.toMap());
    if (!key.isEmpty()) used.insert(key);
    tags << rec::str(c, kTag);
  }

  // The pools, built once in a fixed order (each shuffle is a draw).
  const bool county = act <= 3;
  // The pools are built even if their slot is later skipped because the hand is full or the tag is
  // taken. Building them only on demand would change the number of draws.
  const month::Pool governance = month::governance_class_pool(state);
  const month::Pool court = county ? month::court_slot_pool(state) : month::Pool();
  const month::Pool field = county ? month::Pool() : month::field_slot_pool(state);
  const month::Pool street = month::street_slot_pool(state);
  month::Pool alternating;
  // Even months prefer rumours and odd months bingyong cards: time 204 starts with rumours, 205
  // with bingyong. Each falls back on the other, so the slot's pool is empty only if both are.
  if (now % 2 == 0) {
    alternating = month::rumor_slot_pool(state);
    if (alternating.isEmpty()) alternating = month::bingyong_member_pool(state);
  } else {
    alternating = month::bingyong_member_pool(state);
    if (alternating.isEmpty()) alternating = month::rumor_slot_pool(state);
  }
  // The bingyong pool arrives in table order, so it needs this shuffle; a rumour pool is simply
  // shuffled a second time.
  alternating = shuffled(std::move(alternating));

  enum class Slot { Governance, Court, Field, Street, Alternating };
  QList<Slot> slots = {Slot::Governance, county ? Slot::Court : Slot::Field, Slot::Street, Slot::Alternating};
  // Keeps the total at five in a month without crises or other early cards: a story and four
  // slots, or five slots with a second governance card. Each early card pushes a slot off the end,
  // the alternating or extra governance one first.
  if (!has_story) slots << Slot::Governance;
  // The one place where slots add cards, so the hand, the used keys and the tags change together.
  // When the pool has no unused card it returns false and changes nothing.
  const auto take = [&](const month::Pool& pool) {
    QString key;
    const month::PoolEntry* e = month::first_distinct(pool, used, key);
    if (!e) return false;
    hand.append(e->entry());
    used.insert(key);
    tags << *e->tag;
    return true;
  };
  for (Slot slot : slots) {
    if (hand.size() >= 5) break;
    bool found = false;
    switch (slot) {
      case Slot::Court:
        // take changes the hand, so the tag test must stand on the left of the && here and in the
        // slots below; the other way round a second card of the kind would already be dealt.
        found = !tags.contains(month::TAG_COURT) && take(court);
        break;
      case Slot::Field:
        found = !tags.contains(month::TAG_FIELD) && take(field);
        break;
      case Slot::Street:
        found = !tags.contains(month::TAG_STREET) && take(street);
        break;
      case Slot::Alternating:
        // Tests both tags, because this slot may hold either kind and an earlier step or slot
        // could have supplied one.
        found = !tags.contains(month::TAG_RUMOR) && !tags.contains(EventService::BINGYONG_CARD_TAG) && take(alternating);
        break;
      case Slot::Governance:
        break;
    }
    // The governance slot leaves `found` false on purpose and is served here. Any other slot that
    // is blocked or has an empty pool gets a governance card in its place.
    if (!found) take(governance);
  }
  // Stops as soon as the pool has no unused card, so a hand can end up with fewer than five cards.
  while (hand.size() < 5 && take(governance)) {
  }

  // Order: the story card stays first, everything else is shuffled.
  if (has_story) {
    if (hand.size() > 1) {
      // The story was the first card appended and everything since was added behind it, so
      // position 0 is the story card whenever has_story is true.
      const QCborValue first = hand.at(0);
      QCborArray rest = hand;
      rest.removeFirst();
      hand = shuffled(rest);
      hand.prepend(first);
    }
  } else {
    hand = shuffled(hand);
  }

  state.month_cards = hand;
  // Only rumours that reached the hand are remembered; those left in the pool stay available to
  // the next deal.
  EventService::_remember_visible_rumor_cards(state, hand);
  state.month_cards_done.clear();
  return hand;
}

}  // namespace

// --- a month nothing can be played in ------------------------------------------------------

bool EventService::month_has_playable_card(GameState& state) {
  // Not a plain query: asking for the hand may deal, refresh or replace it and use random draws.
  // An empty hand counts as having nothing to play.
  const QCborArray hand = generate_month_cards(state);
  for (qsizetype i = 0; i < hand.size(); ++i)
    if (ChoiceResolution::_month_card_lock_reason(state, hand, static_cast<int>(i)).isEmpty()) return true;
  return false;
}

bool EventService::advance_month_if_stalled(GameState& state) {
  if (!state.is_governance_mode() || state.is_after_sun_chuanting_branch_split()) return false;
  // The action points are tested first, so with none left no hand is generated just to be
  // examined. A month whose points are spent is not treated as stalled.
  if (state.action_points <= 0 || month_has_playable_card(state)) return false;
  return close_unplayable_month(state);
}

// Does not check the hand itself; the caller must already know that no card can be played. The
// mode and action point tests are repeated because it can be called without
// advance_month_if_stalled.
bool EventService::close_unplayable_month(GameState& state) {
  if (!state.is_governance_mode() || state.is_after_sun_chuanting_branch_split()) return false;
  if (state.action_points <= 0) return false;
  // The fork month comes straight back after an advance; spinning it would never end.
  if (state.year == 17 && state.month == 1) {
    qWarning().noquote() << QStringLiteral("EventService: no card of the terminal fork month can be played");
    return false;
  }
  advance_month(state);
  // Sent after the advance, so listeners that read the state find the new month.
  state.emit_state_changed();
  return true;
}
