/*
 * Turns catalogue choices into the card states a screen shows, decides which month cards of a hand
 * are locked, and carries out a press. For display, each choice is read once into a ChoiceReads,
 * filtered by visibility, then evaluated into Open, Risky or Locked with its text. Month cards
 * take a separate path: HandOrder applies the urgency order first, then asks whether at least one
 * choice can be paid, using the cheapest source of costs that fits the card. A press is routed by
 * route_choice, rewritten for the roll's outcome, and only then applied to the run. Rewriting a
 * lost roll also writes failure counters and retry ages into the run, so it must happen once per
 * press.
 */
#include "core/resolution/choice_resolution.h"

#include <QCborArray>
#include <QHash>
#include <array>
#include <bitset>
#include <functional>
#include <utility>

#include "core/cards/card_records.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/services/event_service.h"

namespace {

const QString kEffects = QStringLiteral("effects");
const QString kSystemComment = QStringLiteral("systemComment");
const QString kQueueBranch = QStringLiteral("queueBranch");
const QString kQueueBranchIndex = QStringLiteral("queueBranchIndex");
const QString kSetKejuStatus = QStringLiteral("setKejuStatus");

QString need_text(const QString& label, qint64 value) {
  return QStringLiteral("需要 %1 ≥ %2").arg(label).arg(value);
}

// Copies `from` of the choice onto `to` of the copy, only when the choice has it.
void take(QCborMap& copy, const QCborMap& ch, const QString& to, const QString& from) {
  // Presence decides, not content: an empty value under `from` still overwrites `to`, while an
  // absent key leaves what the copy already has. The rewrite steps rely on this to layer later
  // overrides on earlier ones.
  if (ch.contains(from)) copy[to] = ch.value(from);
}
void take(QCborMap& copy, const QCborMap& ch, const QString& to, const char* from) {
  take(copy, ch, to, QString::fromLatin1(from));
}

// The key itself stands in when the table has no entry, so a lock text still names something.
QString label_or_key(const QCborMap& table, const QString& key) {
  return table.contains(key) ? rec::to_str(table.value(key), key) : key;
}

}  // namespace

const QString& ChoiceResolution::DEFAULT_REQUIRE_LABEL() {
  static const QString s = QStringLiteral("条件未完成");
  return s;
}

const QString& ChoiceResolution::YIJIA_OUTPOST_COMMENT() {
  static const QString s = QStringLiteral(
      "吏部堂官抬起头来，多看了你一眼。一甲进士及第，放着翰林清贵不要，主动请缨外放。"
      "他提笔蘸墨，在你的名字旁重重画了个圈，末了搁笔叹了句：「倒是头一遭。」");
  return s;
}

const QString& ChoiceResolution::ERJIA_OUTPOST_COMMENT() {
  static const QString s = QStringLiteral(
      "吏部堂官翻了翻名册，顿了一下。二甲进士出身，本可留京观政、候选清要，你却要外放州县。"
      "他抬眼打量你片刻，没说什么，提笔在你名字旁画了个圈。");
  return s;
}

// Both flags are set from is_risky and the roll, so at most one is true; a choice pressed without
// risk has neither and gets the plain settlement title.
QString ResolvedChoice::result_title() const {
  if (failed_roll) return QStringLiteral("铩 羽 而 归");
  if (won_roll) return QStringLiteral("险 中 求 胜");
  return QStringLiteral("结 算");
}

// --- visibility and card state ----------------------------------------------

namespace {

// What showing a choice reads of it, found in one pass over its keys instead
// of a lookup for each. A key written twice keeps its first value, as a
// lookup finds it.
struct ChoiceReads {
  // A new entry needs both an enumerator before Count and a row in the `keys` table of the
  // constructor. Count sizes the array and the bitset, so it has to stay last.
  enum Key {
    HideIfKeju,
    ShowIfKeju,
    RequireChar,
    ShowIfLastBranchChoice,
    Hidden,
    RequireFn,
    RequireLabel,
    RequireCity,
    RequireCityLabel,
    SkipLimitFor,
    Effects,
    NoDice,
    HideWhenLocked,
    Count
  };
  // Slots whose key the choice lacks stay undefined, which the readers below turn into defaults or
  // empty containers.
  std::array<QCborValue, Count> values;

  explicit ChoiceReads(const QCborMap& ch) {
    static const QHash<QString, Key> keys = {
        {QStringLiteral("hideIfKeju"), HideIfKeju},
        {QStringLiteral("showIfKeju"), ShowIfKeju},
        {QStringLiteral("requireChar"), RequireChar},
        {QStringLiteral("showIfLastBranchChoice"), ShowIfLastBranchChoice},
        {QStringLiteral("hidden"), Hidden},
        {QStringLiteral("requireFn"), RequireFn},
        {QStringLiteral("requireLabel"), RequireLabel},
        {QStringLiteral("requireCity"), RequireCity},
        {QStringLiteral("requireCityLabel"), RequireCityLabel},
        {QStringLiteral("skipLimitFor"), SkipLimitFor},
        {kEffects, Effects},
        {QStringLiteral("noDice"), NoDice},
        {QStringLiteral("hideWhenLocked"), HideWhenLocked},
    };
    // Marks slots already filled, so a repeated key cannot replace its first value. Testing the
    // slot's value instead would not do, because a first value may itself be undefined.
    std::bitset<Count> seen;
    for (auto it = ch.constBegin(); it != ch.constEnd(); ++it) {
      const QCborValue key = it.key();
      if (!key.isString()) continue;
      const auto k = keys.constFind(key.toString());
      if (k == keys.constEnd() || seen[*k]) continue;
      seen[*k] = true;
      values[*k] = it.value();
    }
  }

  const QCborValue& operator[](Key k) const { return values[k]; }
  QString str(Key k, const QString& def = {}) const { return rec::to_str(values[k], def); }
  bool boolean(Key k) const { return rec::to_boolean(values[k]); }
  // A value of another type reads as an empty map, so a malformed requirement or effects entry
  // counts as absent. str_list treats non-arrays the same way.
  QCborMap map(Key k) const { return values[k].isMap() ? values[k].toMap() : QCborMap(); }
  QStringList str_list(Key k) const {
    return values[k].isArray() ? rec::to_string_list(values[k].toArray()) : QStringList();
  }
};

// All four gates must let the choice through, and an empty gate restricts nothing. With hideIfKeju
// holding the current status the choice is hidden even if showIfKeju lists that status too,
// because the hide list is tested first.
bool visible(const GameState& state, const ChoiceReads& ch) {
  const QStringList hide = ch.str_list(ChoiceReads::HideIfKeju);
  if (!hide.isEmpty() && hide.contains(state.keju_status)) return false;
  const QStringList show = ch.str_list(ChoiceReads::ShowIfKeju);
  if (!show.isEmpty() && !show.contains(state.keju_status)) return false;
  const QStringList chars = ch.str_list(ChoiceReads::RequireChar);
  if (!chars.isEmpty() && !chars.contains(state.char_id)) return false;
  const QString last = ch.str(ChoiceReads::ShowIfLastBranchChoice).trimmed();
  if (!last.isEmpty() && last != state.last_branch_choice) return false;
  return true;
}

// Declared ahead of its body so that the public wrapper below can call it; the unnamed namespace
// is reopened further down for the definition.
ChoiceCardState evaluate(const GameState& state, const QCborMap& choice, const ChoiceReads& ch, int index,
                         bool dice_disabled);

}  // namespace

// Builds a ChoiceReads for this one question. The list builder calls `visible` and `evaluate`
// directly with one shared ChoiceReads, so a choice's keys are not scanned twice.
bool ChoiceResolution::_is_choice_visible(const GameState& state, const QCborMap& ch) {
  return visible(state, ChoiceReads(ch));
}

ChoiceCardState ChoiceResolution::_evaluate_choice_card(const GameState& state, const QCborMap& ch, int index,
                                                        bool dice_disabled) {
  return evaluate(state, ch, ChoiceReads(ch), index, dice_disabled);
}

namespace {

// `choice` is the choice itself, `ch` what was read of it.
ChoiceCardState evaluate(const GameState& state, const QCborMap& choice, const ChoiceReads& ch, int index,
                         bool dice_disabled) {
  // Three checks run in turn: requirement, city, costs. After the first, the later ones can only
  // clear `unlocked` and dice eligibility, never grant them, and each failure overwrites
  // lock_text, so the text names the last check that failed.
  const GameData& data = GameData::instance();
  ChoiceCardState card;
  card.index = index;
  card.is_hidden = ch.boolean(ChoiceReads::Hidden);
  bool unlocked = true;

  // Requirement: the expression path (the analysis itself prefers a map), else the map.
  const QCborMap req = RequirementRules::_choice_requirement_map(choice);
  // A non-empty expression takes this branch even if the choice also has a requirement map; the
  // map is then used here only for the hint text. An open choice still carries lock_text, which
  // holds the hidden hint rather than a reason for locking.
  const QString expr = ch.str(ChoiceReads::RequireFn);
  if (!expr.isEmpty()) {
    const DiceCheck check = RequirementRules::_parse_dice_eligibility(state, choice);
    unlocked = check.unlocked;
    card.dice = check.dice;
    card.lock_text = unlocked ? RequirementRules::_build_hidden_hint(choice, req)
                              : ch.str(ChoiceReads::RequireLabel, ChoiceResolution::DEFAULT_REQUIRE_LABEL());
  } else if (!req.isEmpty()) {
    const QString stat = rec::str(req, QStringLiteral("stat"));
    const qint64 threshold = RequirementRules::_requirement_threshold(req);
    const qint64 current = RequirementRules::_get_stat_or_resource_value(state, stat);
    // Meeting the threshold exactly is enough. With threshold 60 and a current value of 52 the
    // choice locks, becomes eligible for dice and records a gap of 8. lock_text is filled in
    // either case.
    unlocked = current >= threshold;
    card.lock_text = need_text(RequirementRules::_get_stat_label(stat), threshold);
    if (!unlocked) {
      card.dice.eligible = true;
      card.dice.gap = rec::clamp_int(threshold - current);
    }
  }

  // City requirement: never open to dice.
  const QCborMap city_req = ch.map(ChoiceReads::RequireCity);
  // Runs after the main requirement so that a city shortfall withdraws the dice eligibility
  // granted above. When the city value suffices nothing changes, and an earlier lock stays as it
  // was.
  if (!city_req.isEmpty()) {
    const QString stat = rec::str(city_req, QStringLiteral("stat"));
    const qint64 threshold = RequirementRules::_requirement_threshold(city_req);
    if (RequirementRules::_get_stat_or_resource_value(state, stat) < threshold) {
      unlocked = false;
      card.dice.eligible = false;
      QString label = ch.str(ChoiceReads::RequireCityLabel);
      // The choice's own label wins, then the city table, then the general stat label.
      if (label.isEmpty())
        label = data.CITY_STAT_LABELS.contains(stat) ? rec::to_str(data.CITY_STAT_LABELS.value(stat))
                                                     : RequirementRules::_get_stat_label(stat);
      card.lock_text = need_text(label, threshold);
    }
  }

  // Costs the run cannot pay lock without dice; small costs and some keys never do.
  static const QStringList never = {QStringLiteral("liumin"), QStringLiteral("renkou_val"), QStringLiteral("zhengji"),
                                    QStringLiteral("yinliang")};
  const QStringList exempt = ch.str_list(ChoiceReads::SkipLimitFor);
  const QCborMap effects = ch.map(ChoiceReads::Effects);
  for (auto it = effects.constBegin(); it != effects.constEnd(); ++it) {
    const qint64 v = rec::to_integer(it.value());
    // Tested before the key is converted to a string, as gains need no further work.
    if (v >= 0) continue;  // gains are most effects: their key is not read
    const QString key = it.key().toString();
    if (exempt.contains(key)) continue;
    const qint64 cost = -v;
    // The limit is inclusive: an effect of -10 does not lock a choice, while -11 can. Keys in
    // `never` are skipped here whatever their size, though `yinliang` does block whole month cards
    // in can_pay.
    if (cost <= RequirementRules::CHOICE_REQUIREMENT_HINT_MIN_VALUE || never.contains(key)) continue;
    QString label;
    if (state.stats.contains(key)) {
      // `v` is negative, so the sum is what would remain. Holding 20 against an effect of -30
      // leaves -10 and locks with a required value of 30; holding exactly 30 leaves 0 and passes.
      if (rec::to_integer(state.stats.value(key)) + v >= 0) continue;
      label = label_or_key(data.STAT_LABELS, key);
    } else if (key == QLatin1String("private_silver")) {
      if (qint64(state.private_silver) + v >= 0) continue;
      // City entries listed in CITY_STAT_KEYS fall through to the last branch and are not checked
      // as costs; only the other city values can lock a choice here.
      label = RequirementRules::_get_stat_label(key);
    } else if (state.city.contains(key) && !data.CITY_STAT_KEYS.contains(key)) {
      if (rec::to_integer(state.city.value(key)) + v >= 0) continue;
      label = label_or_key(data.CITY_STAT_LABELS, key);
    } else {
      // A key held in none of these places cannot lock the choice. can_pay differs: it counts an
      // unknown key as 0 held.
      continue;
    }
    // The loop goes on after a failure, so with several unpayable costs the text names the last
    // one in the map's order.
    unlocked = false;
    card.dice.eligible = false;
    card.lock_text = need_text(label, cost);
  }

  // Placed after all checks because it must override whatever eligibility they left. An unlocked
  // choice is unaffected and still becomes Open below.
  if (ch.boolean(ChoiceReads::NoDice) || dice_disabled) card.dice.eligible = false;

  if (unlocked)
    card.kind = ChoiceCardState::Kind::Open;
  else
    card.kind = card.dice.eligible ? ChoiceCardState::Kind::Risky : ChoiceCardState::Kind::Locked;
  return card;
}

// card.index is the position in the full `choices` array, not in the returned list. If the second
// of three choices is not visible, the result carries indices 0 and 2, which is what a later press
// has to refer to.
QList<ChoiceCardState> choice_states(const GameState& state, const QCborArray& choices, bool dice_disabled) {
  QList<ChoiceCardState> out;
  for (qsizetype i = 0; i < choices.size(); ++i) {
    const QCborMap choice = choices.at(i).toMap();
    const ChoiceReads ch(choice);
    if (!visible(state, ch)) continue;
    const ChoiceCardState card = evaluate(state, choice, ch, static_cast<int>(i), dice_disabled);
    // Only Locked cards are dropped. A hidden choice that is Open or Risky stays in the list with
    // is_hidden set, so that the screen can tell it apart.
    if (card.kind == ChoiceCardState::Kind::Locked && (ch.boolean(ChoiceReads::HideWhenLocked) || card.is_hidden))
      continue;
    out << card;
  }
  return out;
}

}  // namespace

QList<ChoiceCardState> ChoiceResolution::_build_choice_states(GameState& state, const QCborArray& choices,
                                                              int active_card_index) {
  // Returns before the dice switch is looked up, because that lookup takes the run mutably and has
  // no use when there is nothing to show.
  if (choices.isEmpty()) return {};
  return choice_states(state, choices, RequirementRules::_current_event_disables_choice_dice(state, active_card_index));
}

// Reads the dice switch from the event passed in rather than from the run's current event, so a
// card can be examined without being the active one.
QList<ChoiceCardState> ChoiceResolution::_build_month_card_choice_states(GameState& state, const QCborMap& event) {
  const QCborArray choices = rec::list(event, QStringLiteral("choices"));
  if (choices.isEmpty()) return {};
  return choice_states(state, choices, RequirementRules::_event_disables_choice_dice(event));
}

// The choices come from `event` but the dice switch is looked up through the run and
// active_card_index, so both must refer to the same event or risky choices may be judged under
// another event's rule.
QList<ChoiceCardState> ChoiceResolution::pressable_choices(GameState& state, const QCborMap& event,
                                                           int active_card_index) {
  QList<ChoiceCardState> out;
  for (const ChoiceCardState& c :
       _build_choice_states(state, rec::list(event, QStringLiteral("choices")), active_card_index))
    if (c.pressable()) out << c;
  return out;
}

// --- month-card affordability -----------------------------------------------

namespace {

// Only these costs lock a month card; the rest are paid as far as they go.
const QStringList& blocking_cost_keys() {
  // can_pay looks a shortfall up in this list, and can_afford_card walks the same list for plain
  // action cards, so a key added here takes effect on both paths.
  static const QStringList keys = {QStringLiteral("private_silver"), QStringLiteral("yinliang"),
                                   QStringLiteral("liangshi"), QStringLiteral("bingyong"),
                                   QStringLiteral("action_points")};
  return keys;
}

// Whether `table` holds `key`, and then how much of it.
bool held(const QCborMap& table, const QString& key, qint64& amount) {
  // `amount` is left untouched when the key is absent, which lets can_pay chain the tables and
  // keep its starting 0 if none holds the key.
  const auto it = table.constFind(key);
  if (it == table.constEnd()) return false;
  amount = rec::to_integer(it.value());
  return true;
}

// Unlike the cost check of a single choice, there is no minimum size: a loss of 1 in a blocking
// key with 0 held already fails. With `liangshi` at 40 and an effect of -50 the result is false,
// but the same shortfall in a key outside the blocking list still counts as payable. The first
// table holding the key wins: stats, then city, then attitudes.
bool can_pay(const GameState& state, const QString& key, qint64 v) {
  if (v >= 0) return true;
  qint64 current = 0;
  if (key == QLatin1String("private_silver"))
    current = state.private_silver;
  else if (key == QLatin1String("action_points"))
    current = state.action_points;  // the points left this month
  else if (!held(state.stats, key, current) && !held(state.city, key, current))
    held(state.attitudes, key, current);
  return current + v >= 0 || !blocking_cost_keys().contains(key);
}

// A governance, trade, home or field card with one plain choice, as the
// catalogue holds it; null when its event has to be built to know its choices.
const cards::ActionCard* plain_action_card(const QCborMap& hand_card, const QString& type) {
  // Rumours have an indexed table too, but their costs are taken from their built event in
  // record_only_choice_costs, so they are turned away before the table lookup.
  if (type == QLatin1String("rumor")) return nullptr;
  const QCborArray* table = cards::indexed_table(type);
  if (!table) return nullptr;
  const qint64 idx = rec::integer(hand_card, QStringLiteral("idx"), -1);
  // A bad index or an empty record gives null, which sends the caller on to the slower paths
  // instead of reading outside the table.
  if (idx < 0 || idx >= table->size() || table->at(idx).toMap().isEmpty()) return nullptr;
  const cards::ActionCard& card = cards::action_card(*table, idx);
  // An upgrade card is refused as well, since its choices are known only once the event is built.
  return card.upgrade ? nullptr : &card;
}

// The costs of a choice that can lock its card: its losses, but those its
// `skipLimitFor` exempts.
using ChoiceCosts = QList<std::pair<QString, qint64>>;

// Keeps losses only, with their negative sign, in the form can_pay expects. A choice without
// losses yields an empty list, which `pays` accepts.
ChoiceCosts costs_of(const QCborMap& ch) {
  ChoiceCosts out;
  const QStringList exempt = rec::str_list(ch, QStringLiteral("skipLimitFor"));
  const QCborMap effects = rec::map(ch, kEffects);
  for (auto it = effects.constBegin(); it != effects.constEnd(); ++it) {
    const qint64 v = rec::to_integer(it.value());
    if (v >= 0) continue;  // a gain costs nothing
    const QString key = it.key().toString();
    if (!exempt.contains(key)) out.append({key, v});
  }
  return out;
}

// One unpayable cost is enough to refuse the choice; each cost is compared with the full amount
// held.
bool pays(const GameState& state, const ChoiceCosts& costs) {
  for (const auto& [key, v] : costs)
    if (!can_pay(state, key, v)) return false;
  return true;
}

// The costs of each choice of a court case's, a case chain step's, a
// visitor's or a rumour's event. Those choices are built from the card's
// record alone, so they are read once per loaded catalogue; null for every
// other card.
const QList<ChoiceCosts>* record_only_choice_costs(const GameState& state, const QCborMap& hand_card,
                                                   const QString& type) {
  // The record's name, and the event built from it.
  QString name;
  // Nothing is built when this is assigned: the function runs only on a cache miss below. Some of
  // the lambdas capture `name` by reference, so `build` must not be kept beyond this call.
  std::function<QCborMap()> build;
  if (type == QLatin1String("court")) {
    name = rec::str(hand_card, QStringLiteral("case_id"));
    build = [&] { return EventService::_build_court_case_event(EventService::_find_court_case_by_id(name)); };
  } else if (type == QLatin1String("visitor")) {
    name = rec::str(hand_card, QStringLiteral("visitor_id"));
    build = [&] { return EventService::_build_visitor_event(EventService::_find_visitor_by_id(name)); };
  } else if (type == QLatin1String("court_chain")) {
    // Chain and step together form the name, so that each step of a chain gets its own cache
    // entry.
    const QString chain = rec::str(hand_card, QStringLiteral("chain_id"));
    const int step = rec::int32(hand_card, QStringLiteral("event_index"), 0);
    name = chain + QLatin1Char(':') + QString::number(step);
    build = [&state, chain, step] { return EventService::_build_chain_case_event(state, chain, step); };
  } else if (type == QLatin1String("rumor")) {
    const QCborArray* table = cards::indexed_table(type);
    const qint64 idx = rec::integer(hand_card, QStringLiteral("idx"), -1);
    // Null here means "not answered", and the caller falls back to building the card's event from
    // the run.
    if (!table || idx < 0 || idx >= table->size()) return nullptr;
    name = QString::number(idx);
    build = [&state, table, idx] { return EventService::_build_rumor_card_event(state, table->at(idx).toMap()); };
  } else {
    return nullptr;
  }
  static quint64 built_for = ~0ull;
  static QHash<QString, QList<ChoiceCosts>> built;
  // The cache lives across calls and runs, so it is emptied whenever the catalogue's generation
  // changes. Its key holds no run state; a card type whose choices depend on the run must
  // therefore not be added here, or one run's costs would be served to another.
  if (built_for != GameData::instance().generation()) {
    built_for = GameData::instance().generation();
    built.clear();
  }
  // The type prefix keeps a court case and a visitor with the same id apart.
  const QString key = type + QLatin1Char(':') + name;
  auto it = built.constFind(key);
  if (it == built.constEnd()) {
    QList<ChoiceCosts> costs;
    for (const QCborValue& ch : rec::list(build(), QStringLiteral("choices"))) costs.append(costs_of(ch.toMap()));
    it = built.insert(key, costs);
  }
  // Points into the static table, so the result should be used at once: a later call may insert or
  // clear and leave the pointer dangling.
  return &*it;
}

}  // namespace

bool ChoiceResolution::_is_choice_affordable_for_card(const GameState& state, const QCborMap& ch) {
  return pays(state, costs_of(ch));
}

namespace {

// A card whose costs only its built event tells.
bool can_afford_built_card(GameState& state, int card_index) {
  // One payable choice is enough to open the card, and an event with no choices counts as
  // affordable because nothing would be charged.
  const QCborArray choices = rec::list(state.get_month_card_event(card_index), QStringLiteral("choices"));
  if (choices.isEmpty()) return true;
  for (const QCborValue& ch : choices)
    if (ChoiceResolution::_is_choice_affordable_for_card(state, ch.toMap())) return true;
  return false;
}

// `card` is the hand's card at `card_index`, of type `type`.
bool can_afford_card(GameState& state, int card_index, const QCborMap& card, const QString& type) {
  // A plain action card's costs are read from its record; its event would say the same.
  if (const cards::ActionCard* action = plain_action_card(card, type)) {
    // A plain card has a single choice, so here every blocking cost must be payable, whereas the
    // paths below need only one payable choice among several.
    const ActionEffectReader effects(state, *action);
    for (const QString& key : blocking_cost_keys())
      if (!can_pay(state, key, rec::to_integer(effects.choice_effect(key)))) return false;
    return true;
  }
  // Null and empty differ: null means the card is of another kind and its event must be built,
  // while an empty list means the card has no choices and is affordable.
  if (const QList<ChoiceCosts>* choices = record_only_choice_costs(state, card, type)) {
    if (choices->isEmpty()) return true;
    for (const ChoiceCosts& costs : *choices)
      if (pays(state, costs)) return true;
    return false;
  }
  return can_afford_built_card(state, card_index);
}

// The hand's card types and the urgent cards still to play, read once for every card's lock.
struct HandOrder {
  // Held by reference, so a HandOrder must not outlive the array it was made from.
  const QCborArray& hand;
  QStringList types;
  bool story = false, riot = false, mutiny = false;

  HandOrder(const GameState& state, const QCborArray& hand) : hand(hand) {
    types.reserve(hand.size());
    for (const QCborValue& c : hand) types << rec::str(c, QStringLiteral("type"));
    for (qsizetype i = 0; i < types.size(); ++i) {
      // Cards already played no longer hold back the others, so finishing the last story card
      // lifts the story lock from the rest of the hand.
      if (state.month_cards_done.contains(static_cast<int>(i))) continue;
      const QString& t = types.at(i);
      story = story || t == QLatin1String("story");
      riot = riot || t == QLatin1String("riot");
      mutiny = mutiny || t == QLatin1String("mutiny");
    }
  }

  // The first matching reason wins, and an empty string means the card can be played. With an
  // unplayed story, riot and ordinary card, the riot and the ordinary card both wait for the
  // story; once it is done the riot opens and the ordinary card waits for the riot. Affordability
  // comes last because it may require building an event.
  QString lock_reason(GameState& state, int card_index) const {
    const QString type = types.value(card_index);
    const bool is_story = type == QLatin1String("story"), is_riot = type == QLatin1String("riot");
    if (state.month_cards_done.contains(card_index)) return QStringLiteral("已处理");
    if (state.action_points <= 0) return QStringLiteral("行动力不足");
    if (story && !is_story) return QStringLiteral("需先处置本月大事");
    if (riot && !is_riot && !is_story) return QStringLiteral("需先处置流民暴动");
    if (mutiny && !is_riot && !is_story && type != QLatin1String("mutiny")) return QStringLiteral("需先处置兵勇哗变");
    if (!affordable(state, card_index)) return QStringLiteral("资源不足");
    return {};
  }

  // The costs are those of the run's own hand; when that is this hand, still
  // sharing its data, the card and type read above are its.
  bool affordable(GameState& state, int card_index) const {
    const QCborArray& own = state.month_cards;
    // Equal start iterators show that the two arrays share their data, which makes the types read
    // earlier valid for the run's hand. Otherwise the question goes to _can_afford_card, which
    // fetches the run's hand itself.
    if (own.isEmpty() || own.constBegin() != hand.constBegin() || own.size() != types.size() || card_index < 0 ||
        card_index >= types.size())
      return ChoiceResolution::_can_afford_card(state, card_index);
    return can_afford_card(state, card_index, hand.at(card_index).toMap(), types.at(card_index));
  }
};

}  // namespace

// Scans the whole hand for a single answer; for several cards _month_card_lock_reasons does that
// scan once.
QString ChoiceResolution::_month_card_lock_reason(GameState& state, const QCborArray& hand, int card_index) {
  return HandOrder(state, hand).lock_reason(state, card_index);
}

QStringList ChoiceResolution::_month_card_lock_reasons(GameState& state, const QCborArray& hand) {
  const HandOrder order(state, hand);
  QStringList out;
  out.reserve(hand.size());
  for (qsizetype i = 0; i < hand.size(); ++i) out << order.lock_reason(state, static_cast<int>(i));
  return out;
}

bool ChoiceResolution::_can_afford_card(GameState& state, int card_index) {
  const QCborArray hand = EventService::_materialized_month_cards(state);
  // An index outside the hand has no record to read costs from, so the event that the run returns
  // for it decides.
  if (card_index < 0 || card_index >= hand.size()) return can_afford_built_card(state, card_index);
  const QCborMap card = hand.at(card_index).toMap();
  return can_afford_card(state, card_index, card, rec::str(card, QStringLiteral("type")));
}

// --- a press ----------------------------------------------------------------

ChoiceRoute ChoiceResolution::route_choice(const QCborMap& ch, bool is_risky) {
  // The palace exam is tested first and so wins even over a risky press. `pureChance` is tested by
  // presence alone, so a false value there still routes to the dice.
  if (rec::boolean(ch, QStringLiteral("dianshiRoll"))) return ChoiceRoute::PalaceExam;
  if (is_risky || ch.contains(QStringLiteral("pureChance"))) return ChoiceRoute::Dice;
  return ChoiceRoute::Direct;
}

// Reads from `ch` and writes to `copy` throughout, so an override does not depend on what an
// earlier step wrote. When is_risky is false, dice_won and failed_keys are ignored and neither the
// failure nor the win keys are used.
QCborMap ChoiceResolution::rewrite_choice(GameState& state, const QCborMap& ch, bool is_risky, bool dice_won,
                                          const QStringList& failed_keys) {
  QCborMap copy = ch;
  if (is_risky && !dice_won) {
    // 1-2. Own effects unless failEffects; a lost roll never ends or starts anything.
    take(copy, ch, kEffects, "failEffects");
    copy.remove(QStringLiteral("endingKey"));
    copy.remove(QStringLiteral("triggerEnding"));
    copy.remove(QStringLiteral("startKeju"));
    // With failKejuStatus present the removal is skipped because a later step overwrites the value
    // anyway.
    if (!ch.contains(QStringLiteral("failKejuStatus"))) copy.remove(kSetKejuStatus);

    // 3. Failure text, per missed stat when the roll had several cards.
    QString text = rec::str(ch, QStringLiteral("failComment"));
    // Exactly one missed stat selects its own text, two or more select the shared one, and an
    // empty list keeps failComment. If the chosen text is empty, the choice's systemComment stays.
    if (failed_keys.size() == 1) {
      static const QHash<QString, QString> per_stat = {{QStringLiteral("wentao"), QStringLiteral("failCommentWentao")},
                                                       {QStringLiteral("tizhi"), QStringLiteral("failCommentTizhi")},
                                                       {QStringLiteral("lizheng"), QStringLiteral("failCommentLizheng")},
                                                       {QStringLiteral("wulue"), QStringLiteral("failCommentWulue")}};
      const QString key = per_stat.value(failed_keys.first());
      if (!key.isEmpty() && ch.contains(key)) text = rec::str(ch, key);
    } else if (failed_keys.size() >= 2 && ch.contains(QStringLiteral("failCommentBoth"))) {
      text = rec::str(ch, QStringLiteral("failCommentBoth"));
    }
    if (!text.isEmpty()) copy[kSystemComment] = text;

    // 4-5. Failure routing; the success branch is never queued after a loss.
    take(copy, ch, QStringLiteral("tags"), "failTags");
    take(copy, ch, QStringLiteral("enterBranch"), "failBranch");
    take(copy, ch, QStringLiteral("enterGovernance"), "failGovernance");
    take(copy, ch, kSetKejuStatus, "failKejuStatus");
    const QString fail_queue = rec::str(ch, QStringLiteral("failQueueBranch"));
    if (!fail_queue.isEmpty()) {
      copy[kQueueBranch] = fail_queue;
      // The index belongs to the branch: without one of its own, the failure branch must not
      // inherit the index meant for the success branch.
      if (ch.contains(QStringLiteral("failQueueBranchIndex")))
        copy[kQueueBranchIndex] = ch.value(QStringLiteral("failQueueBranchIndex"));
      else
        copy.remove(kQueueBranchIndex);
    } else {
      copy.remove(kQueueBranch);
      copy.remove(kQueueBranchIndex);
    }

    // 6. The failure counter.
    const QString counter = rec::str(ch, QStringLiteral("failCounterKey"));
    if (!counter.isEmpty()) {
      // Counts the present loss as well. With a limit of 3 and 2 losses stored, this one makes 3
      // and triggers the repeat-failure keys. The counter is not reset here, so while it stays at
      // or above the limit further losses take the same path; a limit of 0 turns it off.
      const qint64 count = rec::integer(state.keju_fail_counts, counter, 0) + 1;
      state.keju_fail_counts[counter] = count;
      const qint64 limit = rec::integer(ch, QStringLiteral("failCounterLimit"), 0);
      if (limit > 0 && count >= limit) {
        take(copy, ch, kEffects, "repeatFailEffects");
        take(copy, ch, kSystemComment, "repeatFailComment");
        take(copy, ch, QStringLiteral("tags"), "repeatFailTags");
        take(copy, ch, QStringLiteral("enterBranch"), "repeatFailBranch");
        take(copy, ch, QStringLiteral("enterBranchIndex"), "repeatFailBranchIndex");
        take(copy, ch, QStringLiteral("enterGovernance"), "repeatFailGovernance");
        take(copy, ch, kSetKejuStatus, "repeatFailKejuStatus");
        // An empty string is meaningful: it cancels the failure branch queued just above, while an
        // absent key leaves that branch in place.
        if (ch.contains(QStringLiteral("repeatFailQueueBranch"))) {
          const QString q = rec::str(ch, QStringLiteral("repeatFailQueueBranch"));
          if (!q.isEmpty()) {
            copy[kQueueBranch] = q;
            take(copy, ch, kQueueBranchIndex, "repeatFailQueueBranchIndex");
          } else {
            copy.remove(kQueueBranch);
            copy.remove(kQueueBranchIndex);
          }
        }
      } else {
        // Below the limit the text can vary by attempt: the first loss looks for failComment1, the
        // second for failComment2, and a key that is not there keeps the text chosen earlier.
        take(copy, ch, kSystemComment, QStringLiteral("failComment%1").arg(count));
        const qint64 delay = rec::integer(ch, QStringLiteral("failRetryDelayYears"), 0);
        if (delay > 0) {
          // The retry age is filed under the status the copy will set, or the current one if it
          // sets none. At age 24 with a delay of 3, that status gets 27.
          QString status = rec::str(copy, kSetKejuStatus);
          if (status.isEmpty()) status = state.keju_status;
          if (!status.isEmpty()) state.keju_next_exam_age[status] = state.age() + delay;
        }
      }
    }
  } else if (is_risky) {
    // Each win key replaces its counterpart only when present, so a choice without any gives the
    // same result on a won roll as its plain form.
    take(copy, ch, kEffects, "diceWinEffects");
    take(copy, ch, kSystemComment, "diceWinComment");
    take(copy, ch, QStringLiteral("tags"), "diceWinTags");
    take(copy, ch, QStringLiteral("enterBranch"), "diceWinBranch");
    take(copy, ch, kQueueBranch, "diceWinQueueBranch");
    take(copy, ch, kQueueBranchIndex, "diceWinQueueBranchIndex");
    take(copy, ch, QStringLiteral("enterGovernance"), "diceWinGovernance");
    take(copy, ch, kSetKejuStatus, "diceWinKejuStatus");
  }

  // Asking for a county post after placing high reads differently.
  if (rec::str(copy, kQueueBranch) == QLatin1String("keju") &&
      !rec::str(copy, QStringLiteral("comment")).isEmpty()) {
    // This is the status before the choice takes effect, since rewriting precedes applying. The
    // test above reads the copy, so a branch queued by a roll's outcome counts too, and a choice
    // without a comment does not gain one.
    const QString& s = state.keju_status;
    if (s == QLatin1String("zhuangyuan") || s == QLatin1String("bangyan") || s == QLatin1String("tanhua"))
      copy[QStringLiteral("comment")] = YIJIA_OUTPOST_COMMENT();
    else if (s == QLatin1String("erjia"))
      copy[QStringLiteral("comment")] = ERJIA_OUTPOST_COMMENT();
  }
  return copy;
}

ResolvedChoice ChoiceResolution::_resolve_choice_internal(GameState& state, int index, const QCborMap& ch,
                                                          bool is_risky, bool dice_won,
                                                          const QStringList& failed_keys, int active_card_index,
                                                          const QCborMap* shown_event) {
  ResolvedChoice out;
  out.failed_roll = is_risky && !dice_won;
  out.won_roll = is_risky && dice_won;
  // Must precede applying, which receives the rewritten copy and not `ch`.
  out.applied_choice = rewrite_choice(state, ch, is_risky, dice_won, failed_keys);

  // Recorded before the effects run, as applying the choice may change both and the caller could
  // no longer tell what they were.
  out.rank_before = state.rank_index;
  out.keju_status_before = state.keju_status;
  // Taken before applying: a choice that leaves governance still completes its card.
  if (state.is_governance_mode() && active_card_index >= 0) out.completion_card_index = active_card_index;

  // `index` travels with the choice in both calls. A caller that holds the event it displayed
  // passes it in, so the choice is applied against that event.
  out.result = shown_event ? EffectsService::apply_choice_at(state, *shown_event, out.applied_choice, index)
                           : EffectsService::apply_choice(state, out.applied_choice, index);
  // Governance mode is asked again because the choice may have ended it. In that case this step is
  // skipped, and only completion_card_index, taken earlier, tells the caller which card was
  // completed.
  if (state.is_governance_mode() && active_card_index >= 0)
    EventService::finalize_month_card_choice(state, active_card_index, out.applied_choice);

  // `ending` is filled only when the catalogue holds a non-empty record for the key; otherwise it
  // keeps its default, while result.ending_key still names the ending.
  if (!out.result.ending_key.isEmpty()) {
    const QCborValue e = GameData::instance().endings.value(out.result.ending_key);
    if (e.isMap() && !e.toMap().isEmpty()) out.ending = e.toMap();
  }
  return out;
}
