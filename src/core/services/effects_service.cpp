/*
 * Applies a chosen option to the run: the choice's CBOR record is read into a table indexed by
 * key, and the keys it holds then change the game state in a fixed order of steps. apply_choice
 * finds the event and hands over to apply_choice_at, which does the work and returns what the
 * screen needs. Stat, attitude and city deltas, from the choice and from granted items alike, go
 * through apply_effects_to_state, which holds their limits. The order of steps is part of the
 * behaviour, since later steps overwrite or build on fields set by earlier ones.
 */
#include "core/services/effects_service.h"

#include <algorithm>
#include <array>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"

namespace {

// Integers are tested before doubles so that a 64-bit id keeps all its digits. Null, undefined,
// arrays and maps give empty text, which the item and tag code skips.
QString text_of(const QCborValue& v) {
  if (v.isString()) return v.toString();
  if (v.isInteger()) return QString::number(v.toInteger());
  if (v.isDouble()) return QString::number(v.toDouble());
  if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  return {};
}

// The keys a choice acts through.
enum class Key {
  // The values index the arrays in ChoiceKeys, so Count must stay last. A new key also needs its
  // row in the names table, or it is never read.
  Effects, Title, SetBingyong, MeritReward, Tags, GrantItem, GrantItems, GrantGuozuo, UpgradeCardId, RankUp,
  EnterBranch, EnterBranchIndex, QueueBranch, QueueBranchIndex, ExitBranch, ClearBranchOnly, EnterGovernance,
  StartKeju, SetKejuStatus, AddAge, JumpToAge, EnterPrison, ExitPrison, EmperorDead, BranchChoice, EndingKey,
  TriggerEnding, SystemComment, Comment, Count
};

// A choice holds a few of its many keys, and each lookup of a key it lacks
// walks all it holds: they are read in one walk instead.
class ChoiceKeys {
 public:
  explicit ChoiceKeys(const QCborMap& choice) {
    static const QHash<QString, Key> names = {
        {QStringLiteral("effects"), Key::Effects},
        {QStringLiteral("title"), Key::Title},
        {QStringLiteral("setBingyong"), Key::SetBingyong},
        {QStringLiteral("meritReward"), Key::MeritReward},
        {QStringLiteral("tags"), Key::Tags},
        {QStringLiteral("grantItem"), Key::GrantItem},
        {QStringLiteral("grantItems"), Key::GrantItems},
        {QStringLiteral("grantGuozuo"), Key::GrantGuozuo},
        {QStringLiteral("upgradeCardId"), Key::UpgradeCardId},
        {QStringLiteral("rankUp"), Key::RankUp},
        {QStringLiteral("enterBranch"), Key::EnterBranch},
        {QStringLiteral("enterBranchIndex"), Key::EnterBranchIndex},
        {QStringLiteral("queueBranch"), Key::QueueBranch},
        {QStringLiteral("queueBranchIndex"), Key::QueueBranchIndex},
        {QStringLiteral("exitBranch"), Key::ExitBranch},
        {QStringLiteral("clearBranchOnly"), Key::ClearBranchOnly},
        {QStringLiteral("enterGovernance"), Key::EnterGovernance},
        {QStringLiteral("startKeju"), Key::StartKeju},
        {QStringLiteral("setKejuStatus"), Key::SetKejuStatus},
        {QStringLiteral("addAge"), Key::AddAge},
        {QStringLiteral("jumpToAge"), Key::JumpToAge},
        {QStringLiteral("enterPrison"), Key::EnterPrison},
        {QStringLiteral("exitPrison"), Key::ExitPrison},
        {QStringLiteral("emperorDead"), Key::EmperorDead},
        {QStringLiteral("branchChoice"), Key::BranchChoice},
        {QStringLiteral("endingKey"), Key::EndingKey},
        {QStringLiteral("triggerEnding"), Key::TriggerEnding},
        {QStringLiteral("systemComment"), Key::SystemComment},
        {QStringLiteral("comment"), Key::Comment},
    };
    for (auto it = choice.constBegin(); it != choice.constEnd(); ++it) {
      // A key that is not a string reads as empty text, matches no name and is skipped like an
      // unknown one.
      const auto name = names.constFind(it.key().toString());
      // A key held twice reads as its first, as a lookup finds it.
      if (name == names.constEnd() || present(*name)) continue;
      present_[at(*name)] = true;
      values_[at(*name)] = it.value();
    }
  }

  // Tells only whether the key is there: one held with null or false still counts, so steps
  // guarded by this run for it.
  bool present(Key k) const { return present_[at(k)]; }
  // Undefined when the choice lacks the key.
  const QCborValue& value(Key k) const { return values_[at(k)]; }
  // A switch acts only when present and true.
  bool on(Key k) const { return rec::to_boolean(value(k)); }
  QString str(Key k) const { return rec::to_str(value(k)); }
  qint64 integer(Key k, qint64 def = 0) const { return rec::to_integer(value(k), def); }
  // A value of another type reads as an empty list, so the loops over tags and items do nothing.
  QCborArray list(Key k) const { return value(k).isArray() ? value(k).toArray() : QCborArray(); }

 private:
  static size_t at(Key k) { return static_cast<size_t>(k); }
  std::array<bool, static_cast<size_t>(Key::Count)> present_{};
  std::array<QCborValue, static_cast<size_t>(Key::Count)> values_;
};

}  // namespace

// No replacement name is itself a key here, so the single lookup in normalize_tag_name is enough.
// Keep it so when adding rows, because chains are not followed.
const QHash<QString, QString>& EffectsService::TAG_ALIASES() {
  static const QHash<QString, QString> aliases = {
      {QStringLiteral("内廷欠账"), QStringLiteral("内庭牵连")}, {QStringLiteral("内庭欠账"), QStringLiteral("内庭牵连")},
      {QStringLiteral("薅士绅"), QStringLiteral("得罪士绅")},   {QStringLiteral("士绅破财"), QStringLiteral("得罪士绅")},
      {QStringLiteral("豪右结怨"), QStringLiteral("得罪士绅")}, {QStringLiteral("实务"), QStringLiteral("务实")},
  };
  return aliases;
}

// Tags a choice may carry but which must not reach the run's tag list: normalize_tag_name turns
// them into empty text, and normalize_choice_tags drops empty text.
const QStringList& EffectsService::INTERNAL_ROUTE_TAGS() {
  static const QStringList tags = {QStringLiteral("北靖封侯待决"), QStringLiteral("摄政受命待决")};
  return tags;
}

// Trimming comes first so that a padded name still matches both tables: " 实务 " comes back as 务实,
// and an unknown name comes back trimmed but otherwise unchanged.
QString EffectsService::normalize_tag_name(const QString& tag) {
  const QString t = tag.trimmed();
  if (INTERNAL_ROUTE_TAGS().contains(t)) return {};
  return TAG_ALIASES().value(t, t);
}

QString EffectsService::normalize_tag_value(const QCborValue& value) { return normalize_tag_name(text_of(value)); }

// Repeats are tested after the aliases are resolved, so a choice tagged 薅士绅 and 士绅破财 yields a
// single 得罪士绅.
QStringList EffectsService::normalize_choice_tags(const QCborArray& tags) {
  QStringList out;
  for (const QCborValue& v : tags) {
    const QString t = normalize_tag_value(v);
    if (!t.isEmpty() && !out.contains(t)) out << t;
  }
  return out;
}

// Appends without looking at what the state already holds, so a tag can occur several times in
// state.tags. Those repeats carry meaning: the ending rules count them, for example 军功 at least
// twice, so the list must not be made unique.
void EffectsService::add_tags_to_state(GameState& state, const QCborArray& tags) {
  state.tags << normalize_choice_tags(tags);
}

// Routes each delta by its key: private_silver first, then the first of stats, attitudes and city
// that holds the key. A key found in none of them is ignored, so effects change existing values
// but never add a new one.
void EffectsService::apply_effects_to_state(GameState& state, const QCborMap& effects) {
  bool stats_changed = false, attitudes_changed = false, city_changed = false;
  QCborMap stats = state.stats, attitudes = state.attitudes, city = state.city;
  const QStringList& city_stats = GameData::instance().CITY_STAT_KEYS;
  // Each key is found once where it lives; the value read there is written
  // back at the same place, without looking the key up again.
  const auto place_of = [](const QCborMap& m, const QString& key, qint64* now) -> qsizetype {
    const auto at = m.constFind(key);
    if (at == m.constEnd()) return -1;
    *now = rec::to_integer(at.value());
    // An offset is kept instead of an iterator because the first write detaches the shared map,
    // leaving earlier iterators on the old data. Overwriting a value moves no entry, so the offset
    // stays right.
    return at - m.constBegin();
  };
  const auto write_at = [](QCborMap& m, qsizetype place, qint64 v) { (m.begin() + place).value() = v; };
  for (auto it = effects.constBegin(); it != effects.constEnd(); ++it) {
    const QString key = it.key().toString();
    const qint64 delta = rec::to_integer(it.value());
    qint64 now = 0;
    if (key == QLatin1String("private_silver")) {
      // The sum is made in 64 bits before it is narrowed, and a debt is not kept: 30 with a delta
      // of -50 leaves 0.
      state.private_silver = rec::clamp_int(std::max<qint64>(0, qint64(state.private_silver) + delta));
    } else if (const qsizetype in_stats = place_of(stats, key, &now); in_stats >= 0) {
      // Stats, like attitudes below, stay within 0 to 100: 95 with a delta of 10 becomes 100, and
      // the surplus is lost.
      write_at(stats, in_stats, std::clamp<qint64>(now + delta, 0, 100));
      stats_changed = true;
    } else if (const qsizetype in_attitudes = place_of(attitudes, key, &now); in_attitudes >= 0) {
      // After the emperor's death these two attitudes no longer move, which preserves the 50 that
      // apply_choice_at gives them.
      if (state.emperor_dead && (key == QLatin1String("shengjuan") || key == QLatin1String("zhongguan"))) continue;
      write_at(attitudes, in_attitudes, std::clamp<qint64>(now + delta, 0, 100));
      attitudes_changed = true;
    } else if (const qsizetype in_city = place_of(city, key, &now); in_city >= 0) {
      now += delta;
      // City values follow three rules: the listed levels stay between 1 and CITY_STAT_MAX_LEVEL,
      // yinliang may go below zero, and the others stop at 0.
      if (city_stats.contains(key))
        write_at(city, in_city, std::clamp<qint64>(now, 1, GameState::CITY_STAT_MAX_LEVEL));
      else if (key == QLatin1String("yinliang"))
        write_at(city, in_city, now);
      else
        write_at(city, in_city, std::max<qint64>(0, now));
      city_changed = true;
    }
  }
  // Fresh copies, so a screen holding the old map never sees a half-change.
  if (stats_changed) state.stats = stats;
  if (attitudes_changed) state.attitudes = attitudes;
  if (city_changed) state.city = city;
  // The signals go out only after all three maps are stored, so a listener reacting to the first
  // one already sees the whole change.
  if (stats_changed) Q_EMIT state.state_changed();
  if (attitudes_changed) Q_EMIT state.state_changed();
  if (city_changed) Q_EMIT state.state_changed();
}

// In governance with a month card selected, the event is that card's; otherwise it is the current
// one. It is read before anything is applied, because the steps may reset current_event and branch
// while the chronicle still needs the event the choice belonged to.
ChoiceResult EffectsService::apply_choice(GameState& state, const QCborMap& choice, int choice_index) {
  // 1. The event the choice was made at.
  const QCborMap event = state.is_governance_mode() && state.current_month_card_index >= 0
                             ? state.get_month_card_event(state.current_month_card_index)
                             : state.get_current_event();
  return apply_choice_at(state, event, choice, choice_index);
}

// Call this once per choice: deltas, merit, tags and added years would all accumulate again on a
// second call.
ChoiceResult EffectsService::apply_choice_at(GameState& state, const QCborMap& event, const QCborMap& choice,
                                             int choice_index) {
  ChoiceResult result;
  const bool at_terminal_fork = rec::to_str(event.value(QLatin1StringView("id"))) == QLatin1String("e5_5");
  const ChoiceKeys keys(choice);

  // 2-3. Effects, with the two adjustments made on a copy.
  QCborMap effects = keys.value(Key::Effects).isMap() ? keys.value(Key::Effects).toMap() : QCborMap();
  // Only a delta of exactly 3 is lowered to 2 for this title; other values pass as they are.
  if (keys.str(Key::Title).contains(QStringLiteral("亲授农技安置")) &&
      rec::has(effects, QStringLiteral("nongsang")) && rec::integer(effects, QStringLiteral("nongsang")) == 3)
    effects[QStringLiteral("nongsang")] = 2;
  if (keys.present(Key::SetBingyong)) {
    const qint64 target = keys.integer(Key::SetBingyong);
    const qint64 now = state.city.isEmpty() ? 0 : rec::integer(state.city, QStringLiteral("bingyong"));
    const qint64 diff = target - now;
    // The target becomes a delta so that it passes through the usual limits and shows up in the
    // result. With bingyong at 2 and a target of 5, 3 is added to the delta the choice already
    // asks for, if any.
    if (diff != 0) effects[QStringLiteral("bingyong")] = rec::integer(effects, QStringLiteral("bingyong")) + diff;
  }

  // 4. Apply.
  apply_effects_to_state(state, effects);

  // 5. Merit reward.
  const qint64 merit = keys.integer(Key::MeritReward);
  // Merit is written straight to the city, apart from the effects map, and needs a city to exist.
  // A negative reward can lower zhengji, but not below 0.
  if (merit != 0 && !state.city.isEmpty()) {
    const qint64 zhengji = rec::integer(state.city, QStringLiteral("zhengji")) + merit;
    state.city[QStringLiteral("zhengji")] = std::max<qint64>(0, zhengji);
  }

  // 6. Tags.
  result.tags = normalize_choice_tags(keys.list(Key::Tags));
  state.tags << result.tags;

  // 7-8. Items, each granted once with its effects.
  auto grant = [&](const QCborValue& raw) {
    const QString id = text_of(raw);
    // An item already owned is skipped whole, so its effects cannot be applied twice, even when
    // one choice names it in both grantItem and grantItems.
    if (id.isEmpty() || state.items.contains(id)) return;
    state.items << id;
    result.granted_items << id;
    const QCborMap item_effects = rec::map(GameData::instance().ITEM_DEFS.value(id), QStringLiteral("effects"));
    if (!item_effects.isEmpty()) apply_effects_to_state(state, item_effects);
  };
  if (keys.present(Key::GrantItem)) grant(keys.value(Key::GrantItem));
  for (const QCborValue& v : keys.list(Key::GrantItems)) grant(v);

  // 9. Dynasty fortune.
  if (keys.present(Key::GrantGuozuo)) {
    const QString entry = text_of(keys.value(Key::GrantGuozuo)).trimmed();
    if (state.add_guozuo_entry(entry)) result.granted_guozuo << entry;
  }

  // 10. Card upgrade.
  if (keys.present(Key::UpgradeCardId)) {
    const QString card = text_of(keys.value(Key::UpgradeCardId)).trimmed();
    if (!card.isEmpty() && !state.upgraded_governance_cards.contains(card)) state.upgraded_governance_cards << card;
  }

  // 11. Rank, never lowered.
  if (keys.present(Key::RankUp))
    state.rank_index = std::max(state.rank_index, rec::clamp_int(keys.integer(Key::RankUp, state.rank_index)));

  // 12. Enter a branch.
  if (keys.present(Key::EnterBranch)) {
    // Without a numeric index a branch is entered at 1, whereas a queued branch event below
    // defaults to 0.
    const QCborValue& idx = keys.value(Key::EnterBranchIndex);
    state.enter_branch(keys.str(Key::EnterBranch),
                       rec::is_number(idx) ? rec::clamp_counter(rec::to_integer(idx)) : 1);
  }

  // 13. Queue a branch event.
  const QString queue = keys.str(Key::QueueBranch);
  if (!queue.isEmpty()) {
    const QCborValue& idx = keys.value(Key::QueueBranchIndex);
    // Queuing only appends a record to pending_events; the current branch and its index stay as
    // they are.
    QCborMap pending;
    pending[QStringLiteral("type")] = QStringLiteral("branch");
    pending[QStringLiteral("branch")] = queue;
    pending[QStringLiteral("index")] = rec::is_number(idx) ? rec::clamp_counter(rec::to_integer(idx)) : 0;
    state.pending_events.append(pending);
  }

  // 14. Leave a branch; the poor scholar takes up office.
  if (keys.on(Key::ExitBranch)) {
    // This runs after the step that enters a branch, so a choice holding both keys ends outside
    // any branch. The age and event index are reset for every character; only hanmen also gets a
    // city and a new date.
    state.branch.clear();
    state.branch_index = 0;
    if (state.char_id == QLatin1String("hanmen")) {
      state.initialize_governance_city();
      state.month = 9;
      state.year = 1;
      state.action_points = state.monthly_action_points();
    }
    state._base_age = 25;
    state.current_event = 0;
    Q_EMIT state.state_changed();
  }

  // 15. Clear the branch only.
  if (keys.on(Key::ClearBranchOnly)) {
    state.branch.clear();
    state.branch_index = 0;
    Q_EMIT state.state_changed();
  }

  // 16. Enter governance.
  if (keys.on(Key::EnterGovernance)) {
    static const QStringList kept = {QStringLiteral("zhuangyuan"), QStringLiteral("bangyan"), QStringLiteral("tanhua"),
                                     QStringLiteral("erjia"),      QStringLiteral("sanjia"),  QStringLiteral("jinshi"),
                                     QStringLiteral("juren"),      QStringLiteral("gongshi")};
    state.branch.clear();
    state.branch_index = 0;
    // A status on the list is carried into office; anything else, including an empty one, becomes
    // jinshi. A setKejuStatus in the same choice still wins, because it is applied afterwards.
    if (!kept.contains(state.keju_status)) state.keju_status = QStringLiteral("jinshi");
    const QCborMap entry = state.get_initial_governance_entry();
    // The starting act and year come from the entry record, and each falls back to 1 when the
    // record lacks it.
    state.initialize_governance_city(rec::int32(entry, QStringLiteral("city_act"), 1));
    state.month = 6;
    state.transitioning_to_governance = true;
    state.year = rec::int32(entry, QStringLiteral("start_year"), 1);
    state.action_points = state.monthly_action_points();
    state._base_age = 25;
    state.current_event = 0;
    Q_EMIT state.state_changed();
  }

  // 17-18. Examinations.
  if (keys.on(Key::StartKeju)) state.keju_status = QStringLiteral("tongshi_prep");
  if (keys.present(Key::SetKejuStatus)) {
    // Overrides the status startKeju may just have set. The year is stamped after the branch and
    // governance steps, so it reflects any date they changed.
    state.keju_status = keys.str(Key::SetKejuStatus);
    state.keju_year = state.get_zlYear();
    state.keju_year_str = state.get_current_year_str();
  }

  // 19. Age, a year at a time, each year testing the examination trigger.
  if (keys.present(Key::AddAge)) {
    const qint64 years = keys.integer(Key::AddAge);
    if (years > ADD_AGE_LIMIT)
      qWarning("EffectsService: addAge %lld cut to %d years", static_cast<long long>(years), ADD_AGE_LIMIT);
    // Ages pass one by one so that an examination due at an age in between is not skipped. A
    // negative count runs no round, and 150 is applied as 100. After leaving a branch or entering
    // governance, counting starts from the 25 set there.
    for (qint64 i = 0; i < std::min<qint64>(years, ADD_AGE_LIMIT); ++i) {
      ++state._base_age;
      state._check_keju_trigger(state._base_age);
    }
  }

  // 20. Jump in age, never backwards.
  if (keys.present(Key::JumpToAge)) {
    // Works on the age left by addAge: at 27, a target of 30 gives 30, and a target of 26 changes
    // nothing. Unlike addAge, the jump does not test the examination trigger for the years it
    // passes.
    const int target = rec::clamp_counter(keys.integer(Key::JumpToAge));
    if (state._base_age < target) {
      state._base_age = target;
      Q_EMIT state.state_changed();
    }
  }

  // 21. Prison.
  if (keys.on(Key::EnterPrison)) state.enter_prison();
  // Leaving comes after entering, so when a choice holds both switches, exit_prison is the last to
  // act.
  if (keys.on(Key::ExitPrison)) state.exit_prison();

  // 22. Death of the emperor.
  if (keys.on(Key::EmperorDead)) {
    state.emperor_dead = true;
    // Set after the choice's own effects, so any delta it held for these two is overwritten. The
    // flag then keeps later effects off them. At 50 neither can bring on a bad ending, and
    // shengjuan meets the sj >= 50 row in determine_ending.
    state.attitudes[QStringLiteral("shengjuan")] = 50;
    state.attitudes[QStringLiteral("zhongguan")] = 50;
  }

  // 23. The branch choice routing reads later.
  if (keys.present(Key::BranchChoice)) state.last_branch_choice = text_of(keys.value(Key::BranchChoice));

  // 24. The end game splits at the terminal fork.
  if (at_terminal_fork) state.mark_sun_chuanting_branch_split();

  // 25-26. Chronicle and result state.
  state.record_life_choice(event, choice, choice_index);
  state.showing_result = true;
  state.last_choice_index = choice_index;
  state.last_choice = choice;

  // 27. The result.
  if (merit != 0) effects[QStringLiteral("zhengji")] = rec::integer(effects, QStringLiteral("zhengji")) + merit;
  // Merit joins the map only now, for display: had it been added before the effects were applied,
  // it would have counted twice. A zhengji delta of 2 and a merit of 3 are reported as 5. Effects
  // of granted items are not included.
  result.effects = effects;
  result.ending_key = keys.str(Key::EndingKey);
  // The second key is used when the first is missing and also when it holds empty text.
  if (result.ending_key.isEmpty()) result.ending_key = keys.str(Key::TriggerEnding);
  result.system_comment = keys.str(Key::SystemComment);
  if (result.system_comment.isEmpty()) result.system_comment = keys.str(Key::Comment);
  return result;
}
