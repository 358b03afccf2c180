// Month cards from a press to the next month: execution, the card's event,
// finalising a choice's outcome, completion, and the effects of action cards.

#include <QDebug>
#include <QHash>

#include "core/cards/card_records.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/services/event_service.h"

namespace {

// Turns a press on a month card into an event, records what the player's choice leaves behind, and
// closes the card so the month can move on. Execution checks that the card may be played and makes
// it current, then has the event built according to the card's type. Finalising finds the card by
// its index in the hand, so it belongs before completion, which spends the action point and may
// advance the month. The rest works out action card effects, where values for the current act
// replace the base ones and an upgrade doubles the numbers.
const QString kType = QStringLiteral("type");

// Stands in for a card whose table index no longer fits. Types other than trade and rumor get the
// action card wording, and the empty choices array leaves nothing to pick.
QCborMap invalid_card_event(const QString& type) {
  QString what = QStringLiteral("行动卡");
  if (type == QLatin1String("trade")) what = QStringLiteral("交易卡");
  if (type == QLatin1String("rumor")) what = QStringLiteral("传闻卡");
  QCborMap e;
  e[QStringLiteral("id")] = QStringLiteral("error");
  e[QStringLiteral("title")] = QStringLiteral("无效卡片");
  e[QStringLiteral("desc")] = QStringLiteral("数据版本变更，此%1已失效。").arg(what);
  e[QStringLiteral("choices")] = QCborArray();
  return e;
}

// A year or month that is absent or not positive takes the governance one.
// Latin-1 keys: Qt compares them with the stored keys faster.
bool fill_date(QCborMap& event, const GameState& state) {
  // Year and month are judged separately: an event with a positive year and no month keeps its
  // year and takes only the month from the state. The result tells the caller whether anything was
  // written.
  bool filled = false;
  for (const auto& [key, value] :
       {std::pair{QLatin1String("year"), state.year}, std::pair{QLatin1String("month"), state.month}}) {
    const auto held = event.constFind(key);
    if (held != event.constEnd() && rec::to_integer(held.value(), 0) > 0) continue;
    event[key] = value;
    filled = true;
  }
  return filled;
}

void add_once(QStringList& list, const QString& value) {
  if (!list.contains(value)) list << value;
}

}  // namespace

// Each refusal returns a default-built result before any of the assignments below, so a card that
// is out of range, already done or blocked does not become the current one.
MonthCardExecution EventService::execute_month_card(GameState& state, int card_index) {
  const QCborArray cards = _materialized_month_cards(state);
  if (card_index < 0 || card_index >= cards.size()) return {};
  if (state.action_points <= 0) return {};
  if (state.month_cards_done.contains(card_index)) return {};
  const QCborMap card = cards.at(card_index).toMap();
  if (_card_blocks_selection(state, card)) return {};

  const QString chain_id = rec::str(card, QStringLiteral("chain_id"));
  if (rec::str(card, kType) == QLatin1String("court_chain") && !chain_id.isEmpty()) {
    QCborMap active;
    active[QStringLiteral("chain_id")] = chain_id;
    // A card without an event_index starts its chain at step 0.
    active[QStringLiteral("event_index")] = rec::integer(card, QStringLiteral("event_index"), 0);
    state.active_case_chain = active;
    // _finalize_chain_choice makes the same entry later; both test for it first, so the id is not
    // listed twice.
    add_once(state.used_chain_ids, chain_id);
  }
  state.current_month_card_index = card_index;

  MonthCardExecution out;
  out.card = card;
  out.event = get_month_card_event(state, card_index);
  out.executed = true;
  return out;
}

// An index outside the hand or an unknown card type gives an empty map. Other cards get a dated
// event, and only main-line story events are also written back to the catalogue.
QCborMap EventService::get_month_card_event(GameState& state, int card_index) {
  const QCborArray cards = _materialized_month_cards(state);
  if (card_index < 0 || card_index >= cards.size()) return {};
  const QCborMap card = cards.at(card_index).toMap();
  const QString type = rec::str(card, kType);
  const GameData& data = GameData::instance();

  QCborMap event;
  if (type == QLatin1String("story")) {
    const QString id = rec::str(card, QStringLiteral("id"));
    // After the split the locked card names an event of the terminal branch.
    if (state.is_after_sun_chuanting_branch_split() && !id.isEmpty()) {
      // The branch's own events are tried first, then the rush event if its id matches; the main
      // events are searched only when both miss.
      event = _find_branch_event_by_id(state.branch, id);
      if (event.isEmpty() && rec::str(data.rush_event, QStringLiteral("id")) == id) event = data.rush_event;
    }
    const int main_index = event.isEmpty() ? _find_event_index(id) : -1;
    if (main_index >= 0) {
      // This is a value copy, so a date filled in below reaches the catalogue only through the
      // write back. Later plays then find a positive date and leave it alone.
      event = data.events.at(main_index).toMap();
      // The main-line record keeps the date it was first played at.
      if (fill_date(event, state)) GameData::instance().events[main_index] = event;
      return event;
    }
  } else if (const QCborArray* table = cards::indexed_table(type)) {
    const qint64 idx = rec::integer(card, QStringLiteral("idx"), -1);
    // A card without an idx reads as -1 and lands here too. With a table of 12 entries, idx 11 is
    // the last one that builds a real event.
    if (idx < 0 || idx >= table->size())
      event = invalid_card_event(type);
    else if (type == QLatin1String("rumor"))
      event = _build_rumor_card_event(state, table->at(idx).toMap());
    else
      event = _build_action_card_event(state, table->at(idx).toMap(), type);
  } else if (type == QLatin1String("court")) {
    event = _build_court_case_event(_find_court_case_by_id(rec::str(card, QStringLiteral("case_id"))));
  } else if (type == QLatin1String("court_chain")) {
    event = _build_chain_case_event(state, rec::str(card, QStringLiteral("chain_id")),
                                    rec::int32(card, QStringLiteral("event_index"), 0));
  } else if (type == QLatin1String("visitor")) {
    event = _build_visitor_event(_find_visitor_by_id(rec::str(card, QStringLiteral("visitor_id"))));
  } else if (type == QLatin1String("riot")) {
    event = _build_riot_event(state, rec::int32(card, QStringLiteral("riot_level"), 1));
  } else if (type == QLatin1String("mutiny")) {
    event = _build_mutiny_event(state, rec::int32(card, QStringLiteral("mutiny_level"), 1));
  } else {
    return {};
  }
  // Reached by the types handled above except main-line stories, which were dated before their
  // return.
  fill_date(event, state);
  return event;
}

void EventService::complete_month_card(GameState& state, int card_index) {
  if (card_index < 0) return;
  // A second "next" on the same card must not spend a second point.
  if (card_index >= state.month_cards.size() || state.month_cards_done.contains(card_index)) {
    qWarning().noquote() << QStringLiteral("EventService: card %1 is outside the hand or already played; not completed")
                                .arg(card_index);
    return;
  }
  // The card is closed before advance_month can run; doing it afterwards would write this index
  // over whatever the new month had set up.
  state.month_cards_done << card_index;
  state.current_month_card_index = -1;
  if (state.is_after_sun_chuanting_branch_split()) {
    // Every card of the locked hand is one branch step and ends the month.
    state.branch_index += 1;
    // Zero points makes the test below advance the month, however many were left.
    state.action_points = 0;
  } else {
    // Going from 3 to 2 keeps the month open, while going from 1 to 0 ends it. The floor at 0
    // keeps the count from turning negative.
    state.action_points = std::max(state.action_points - 1, 0);
  }
  state.turn += 1;
  if (state.action_points <= 0) advance_month(state);
  state.emit_state_changed();
  // A card's choice that sent the run to prison leaves the cursor before the
  // chain's first event; take that step now, or there would be nothing to show.
  if (state.in_prison && state.prison_index < 0) state.advance_event();
}

// Only court, court chain and visitor cards leave a record here; for other types the call changes
// none of these lists.
void EventService::finalize_month_card_choice(GameState& state, int card_index, const QCborMap& choice) {
  const QCborArray cards = _materialized_month_cards(state);
  if (card_index < 0 || card_index >= cards.size()) return;
  const QCborMap card = cards.at(card_index).toMap();
  const QString type = rec::str(card, kType);

  if (type == QLatin1String("court")) {
    const QString case_id = rec::str(card, QStringLiteral("case_id"));
    if (case_id.isEmpty()) return;
    add_once(state.used_case_ids, case_id);
    add_once(state.used_month_court, case_id);
  } else if (type == QLatin1String("court_chain")) {
    _finalize_chain_choice(state, card, choice);
  } else if (type == QLatin1String("visitor")) {
    const QString visitor_id = rec::str(card, QStringLiteral("visitor_id"));
    if (visitor_id.isEmpty()) return;
    // Both lists are filled before the lookup, so a visitor no longer in the catalogue still
    // counts as used, but its schedule and chain history stay as they were.
    add_once(state.used_month_visitors, visitor_id);
    add_once(state.month_visitors, visitor_id);
    const QCborMap visitor = _find_visitor_by_id(visitor_id);
    if (visitor.isEmpty()) return;
    _remove_pending_scheduled_visitor(state, visitor_id);

    const QString chain_id = rec::str(visitor, QStringLiteral("chainId"));
    const QString outcome = rec::str(choice, QStringLiteral("chainOutcome"));
    // A visitor outside a chain, or a choice without an outcome, stops here and leaves the chain
    // record untouched.
    if (chain_id.isEmpty() || outcome.isEmpty()) return;
    // The old history is read before the record is replaced: a stored a followed by outcome b
    // becomes a, b. _is_visitor_eligible compares this list in order, so outcomes must be appended
    // at the end.
    QCborArray history = rec::list(rec::map(state.historical_chains, chain_id), QStringLiteral("history"));
    history.append(outcome);
    QCborMap record;
    record[QStringLiteral("outcome")] = outcome;
    record[QStringLiteral("chapter")] = rec::integer(visitor, QStringLiteral("chainChapter"), 1);
    record[QStringLiteral("actMet")] = _get_current_act(state);
    record[QStringLiteral("history")] = history;
    // The record is replaced whole, so only the four fields set above remain. Its chapter is what
    // later bars visitors of the same or an earlier chapter.
    state.historical_chains[chain_id] = record;
  }
}

// Overrides merge key by key, and doubling comes last so that it covers them too. Base values x 2
// and y 3 with y 5 for the current act give x 2 and y 5, or x 4 and y 10 once upgraded.
QCborMap EventService::get_action_effects_for_state(const GameState& state, const QCborMap& card) {
  QCborMap effects = rec::map(card, QStringLiteral("effects"));
  const QCborMap by_act = rec::map(card, QStringLiteral("effectsByAct"));
  if (!by_act.isEmpty()) {
    const QCborMap over = rec::map(by_act, QString::number(_get_current_act(state)));
    for (auto it = over.constBegin(); it != over.constEnd(); ++it) effects[it.key()] = it.value();
  }
  return _is_card_upgraded(state, card) ? _double_numeric_effects(effects) : effects;
}

namespace {

// Follows the same rule as _double_numeric_effects, so reading one effect agrees with reading the
// full map. Values that are not numbers pass through unchanged.
QCborValue doubled(const QCborValue& v) {
  if (v.isInteger()) return v.toInteger() * 2;
  if (v.isDouble()) return v.toDouble() * 2.0;
  return v;
}

}  // namespace

// Builds the parsed card in own_ and points card_ at it. The other two constructors point at the
// caller's ActionCard instead, which must then outlive the reader.
ActionEffectReader::ActionEffectReader(const GameState& state, const QCborMap& card)
    : own_(cards::ActionCard::from(card)), card_(&own_) {
  upgraded_ = EventService::_is_card_id_upgraded(state, card_->id);
  look_up(EventService::_get_current_act(state));
}

ActionEffectReader::ActionEffectReader(const GameState& state, const cards::ActionCard& card)
    : ActionEffectReader(card, EventService::_get_current_act(state), EventService::_is_card_id_upgraded(state, card.id)) {}

// Needs no GameState, so a caller that already knows the act and the upgrade flag can make many
// readers without working them out again.
ActionEffectReader::ActionEffectReader(const cards::ActionCard& card, int act, bool upgraded)
    : card_(&card), upgraded_(upgraded) {
  look_up(act);
}

// Leaves over_ pointing into the card's own by_act table, or untouched when the act has no entry,
// in which case effect reads the base values.
void ActionEffectReader::look_up(int act) {
  if (!card_->has_by_act) return;
  // The act's key as text, made once per act.
  static QHash<int, QString> act_keys;
  auto key = act_keys.constFind(act);
  if (key == act_keys.constEnd()) key = act_keys.insert(act, QString::number(act));
  const auto over = card_->by_act.constFind(*key);
  if (over != card_->by_act.constEnd()) over_ = &*over;
}

QCborValue ActionEffectReader::effect(const QString& key) const {
  // Presence decides, not the value: an override of 0 hides a base value of 5. A key found in
  // neither table gives an undefined value, which doubling leaves as it is.
  if (over_) {
    const auto over = over_->constFind(key);
    if (over != over_->constEnd()) return upgraded_ ? doubled(*over) : *over;
  }
  const QCborValue v = card_->effects.value(key);
  return upgraded_ ? doubled(v) : v;
}

// Values in att_effects win over both the act's override and the base. The fallback returns as it
// comes because effect has already doubled it; doubling again would turn 3 into 12 instead of 6.
QCborValue ActionEffectReader::choice_effect(const QString& key) const {
  const auto att = card_->att_effects.constFind(key);
  if (att != card_->att_effects.constEnd()) return upgraded_ ? doubled(*att) : *att;
  return effect(key);
}

// Builds a new reader, and so parses the card, on each call; code that needs several keys does
// better to keep one ActionEffectReader.
QCborValue EventService::_action_effect_for_state(const GameState& state, const QCborMap& card, const QString& key) {
  return ActionEffectReader(state, card).effect(key);
}

QCborValue EventService::_action_card_choice_effect(const GameState& state, const QCborMap& card, const QString& key) {
  return ActionEffectReader(state, card).choice_effect(key);
}

bool EventService::_is_card_upgraded(const GameState& state, const QCborMap& card) {
  // With no upgrades bought, the answer is known without reading the card's id.
  if (state.upgraded_governance_cards.isEmpty()) return false;
  return _is_card_id_upgraded(state, rec::str(card, QStringLiteral("id")));
}

bool EventService::_is_card_id_upgraded(const GameState& state, const QString& id) {
  // An empty id never counts as upgraded, even if the list were to hold an empty string.
  return !id.isEmpty() && state.upgraded_governance_cards.contains(id);
}

// Needs one stat at its threshold and one upgrade target still open. A card without thresholds is
// therefore never eligible.
bool EventService::_is_card_upgrade_eligible(const GameState& state, const QCborMap& card) {
  const QCborMap thresholds = rec::map(card, QStringLiteral("requireAnyStat"));
  bool stat_reached = false;
  // The loop stops at the first stat that is high enough, and equality suffices: a stat of 60
  // meets a threshold of 60. Thresholds that are not numbers are passed over, and a missing stat
  // counts as 0.
  for (auto it = thresholds.constBegin(); it != thresholds.constEnd() && !stat_reached; ++it)
    stat_reached = rec::is_number(it.value()) &&
                   rec::integer(state.stats, it.key().toString(), 0) >= rec::to_integer(it.value());
  if (!stat_reached) return false;
  // Options without a target are ignored, so a card whose named targets are all upgraded is
  // refused.
  for (const QCborValue& option : rec::list(card, QStringLiteral("upgradeOptions"))) {
    const QString target = rec::str(option, QStringLiteral("target_id"));
    if (!target.isEmpty() && !state.upgraded_governance_cards.contains(target)) return true;
  }
  return false;
}

// Only top-level numbers are doubled; text, booleans and nested maps are copied as they are.
// Integers stay integers, so 3 becomes 6, while 0.5 becomes the double 1.0.
QCborMap EventService::_double_numeric_effects(const QCborMap& effects) {
  QCborMap out;
  for (auto it = effects.constBegin(); it != effects.constEnd(); ++it) {
    const QCborValue& v = it.value();
    if (v.isInteger())
      out[it.key()] = v.toInteger() * 2;
    else if (v.isDouble())
      out[it.key()] = v.toDouble() * 2.0;
    else
      out[it.key()] = v;
  }
  return out;
}
