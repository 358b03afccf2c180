#include "core/services/effects_service.h"

#include <algorithm>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"

namespace {

QString text_of(const QCborValue& v) {
  if (v.isString()) return v.toString();
  if (v.isInteger()) return QString::number(v.toInteger());
  if (v.isDouble()) return QString::number(v.toDouble());
  if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  return {};
}

// A record's value under a Latin-1 key, found without making a text of the key.
QCborValue field(const QCborMap& record, const char* key) { return record.value(QLatin1StringView(key)); }

QCborArray list_field(const QCborMap& record, const char* key) {
  const QCborValue v = field(record, key);
  return v.isArray() ? v.toArray() : QCborArray();
}

// The choice key as a bool that acts only when present and true.
bool on(const QCborMap& choice, const char* key) { return rec::to_boolean(field(choice, key)); }

bool present(const QCborMap& choice, const char* key) { return choice.contains(QLatin1StringView(key)); }

}  // namespace

const QHash<QString, QString>& EffectsService::TAG_ALIASES() {
  static const QHash<QString, QString> aliases = {
      {QStringLiteral("内廷欠账"), QStringLiteral("内庭牵连")}, {QStringLiteral("内庭欠账"), QStringLiteral("内庭牵连")},
      {QStringLiteral("薅士绅"), QStringLiteral("得罪士绅")},   {QStringLiteral("士绅破财"), QStringLiteral("得罪士绅")},
      {QStringLiteral("豪右结怨"), QStringLiteral("得罪士绅")}, {QStringLiteral("实务"), QStringLiteral("务实")},
  };
  return aliases;
}

const QStringList& EffectsService::INTERNAL_ROUTE_TAGS() {
  static const QStringList tags = {QStringLiteral("北靖封侯待决"), QStringLiteral("摄政受命待决")};
  return tags;
}

QString EffectsService::normalize_tag_name(const QString& tag) {
  const QString t = tag.trimmed();
  if (INTERNAL_ROUTE_TAGS().contains(t)) return {};
  return TAG_ALIASES().value(t, t);
}

QString EffectsService::normalize_tag_value(const QCborValue& value) { return normalize_tag_name(text_of(value)); }

QStringList EffectsService::normalize_choice_tags(const QCborArray& tags) {
  QStringList out;
  for (const QCborValue& v : tags) {
    const QString t = normalize_tag_value(v);
    if (!t.isEmpty() && !out.contains(t)) out << t;
  }
  return out;
}

void EffectsService::add_tags_to_state(GameState& state, const QCborArray& tags) {
  state.tags << normalize_choice_tags(tags);
}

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
    return at - m.constBegin();
  };
  const auto write_at = [](QCborMap& m, qsizetype place, qint64 v) { (m.begin() + place).value() = v; };
  for (auto it = effects.constBegin(); it != effects.constEnd(); ++it) {
    const QString key = it.key().toString();
    const qint64 delta = rec::to_integer(it.value());
    qint64 now = 0;
    if (key == QLatin1String("private_silver")) {
      state.private_silver = rec::clamp_int(std::max<qint64>(0, qint64(state.private_silver) + delta));
    } else if (const qsizetype in_stats = place_of(stats, key, &now); in_stats >= 0) {
      write_at(stats, in_stats, std::clamp<qint64>(now + delta, 0, 100));
      stats_changed = true;
    } else if (const qsizetype in_attitudes = place_of(attitudes, key, &now); in_attitudes >= 0) {
      if (state.emperor_dead && (key == QLatin1String("shengjuan") || key == QLatin1String("zhongguan"))) continue;
      write_at(attitudes, in_attitudes, std::clamp<qint64>(now + delta, 0, 100));
      attitudes_changed = true;
    } else if (const qsizetype in_city = place_of(city, key, &now); in_city >= 0) {
      now += delta;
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
  if (stats_changed) Q_EMIT state.state_changed();
  if (attitudes_changed) Q_EMIT state.state_changed();
  if (city_changed) Q_EMIT state.state_changed();
}

ChoiceResult EffectsService::apply_choice(GameState& state, const QCborMap& choice, int choice_index) {
  // 1. The event the choice was made at.
  const QCborMap event = state.is_governance_mode() && state.current_month_card_index >= 0
                             ? state.get_month_card_event(state.current_month_card_index)
                             : state.get_current_event();
  return apply_choice_at(state, event, choice, choice_index);
}

ChoiceResult EffectsService::apply_choice_at(GameState& state, const QCborMap& event, const QCborMap& choice,
                                             int choice_index) {
  ChoiceResult result;
  const bool at_terminal_fork = rec::to_str(field(event, "id")) == QLatin1String("e5_5");

  // 2-3. Effects, with the two adjustments made on a copy.
  const QCborValue own_effects = field(choice, "effects");
  QCborMap effects = own_effects.isMap() ? own_effects.toMap() : QCborMap();
  if (rec::to_str(field(choice, "title")).contains(QStringLiteral("亲授农技安置")) &&
      rec::has(effects, QStringLiteral("nongsang")) && rec::integer(effects, QStringLiteral("nongsang")) == 3)
    effects[QStringLiteral("nongsang")] = 2;
  if (present(choice, "setBingyong")) {
    const qint64 target = rec::integer(choice, QStringLiteral("setBingyong"));
    const qint64 now = state.city.isEmpty() ? 0 : rec::integer(state.city, QStringLiteral("bingyong"));
    const qint64 diff = target - now;
    if (diff != 0) effects[QStringLiteral("bingyong")] = rec::integer(effects, QStringLiteral("bingyong")) + diff;
  }

  // 4. Apply.
  apply_effects_to_state(state, effects);

  // 5. Merit reward.
  const qint64 merit = rec::to_integer(field(choice, "meritReward"), 0);
  if (merit != 0 && !state.city.isEmpty()) {
    const qint64 zhengji = rec::integer(state.city, QStringLiteral("zhengji")) + merit;
    state.city[QStringLiteral("zhengji")] = std::max<qint64>(0, zhengji);
  }

  // 6. Tags.
  result.tags = normalize_choice_tags(list_field(choice, "tags"));
  state.tags << result.tags;

  // 7-8. Items, each granted once with its effects.
  auto grant = [&](const QCborValue& raw) {
    const QString id = text_of(raw);
    if (id.isEmpty() || state.items.contains(id)) return;
    state.items << id;
    result.granted_items << id;
    const QCborMap item_effects = rec::map(GameData::instance().ITEM_DEFS.value(id), QStringLiteral("effects"));
    if (!item_effects.isEmpty()) apply_effects_to_state(state, item_effects);
  };
  if (present(choice, "grantItem")) grant(choice.value(QStringLiteral("grantItem")));
  for (const QCborValue& v : list_field(choice, "grantItems")) grant(v);

  // 9. Dynasty fortune.
  if (present(choice, "grantGuozuo")) {
    const QString entry = text_of(choice.value(QStringLiteral("grantGuozuo"))).trimmed();
    if (state.add_guozuo_entry(entry)) result.granted_guozuo << entry;
  }

  // 10. Card upgrade.
  if (present(choice, "upgradeCardId")) {
    const QString card = text_of(choice.value(QStringLiteral("upgradeCardId"))).trimmed();
    if (!card.isEmpty() && !state.upgraded_governance_cards.contains(card)) state.upgraded_governance_cards << card;
  }

  // 11. Rank, never lowered.
  if (present(choice, "rankUp"))
    state.rank_index = std::max(state.rank_index, rec::int32(choice, QStringLiteral("rankUp"), state.rank_index));

  // 12. Enter a branch.
  if (present(choice, "enterBranch")) {
    const QCborValue idx = choice.value(QStringLiteral("enterBranchIndex"));
    state.enter_branch(rec::str(choice, QStringLiteral("enterBranch")),
                       rec::is_number(idx) ? rec::clamp_counter(rec::to_integer(idx)) : 1);
  }

  // 13. Queue a branch event.
  const QString queue = rec::to_str(field(choice, "queueBranch"));
  if (!queue.isEmpty()) {
    const QCborValue idx = choice.value(QStringLiteral("queueBranchIndex"));
    QCborMap pending;
    pending[QStringLiteral("type")] = QStringLiteral("branch");
    pending[QStringLiteral("branch")] = queue;
    pending[QStringLiteral("index")] = rec::is_number(idx) ? rec::clamp_counter(rec::to_integer(idx)) : 0;
    state.pending_events.append(pending);
  }

  // 14. Leave a branch; the poor scholar takes up office.
  if (on(choice, "exitBranch")) {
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
  if (on(choice, "clearBranchOnly")) {
    state.branch.clear();
    state.branch_index = 0;
    Q_EMIT state.state_changed();
  }

  // 16. Enter governance.
  if (on(choice, "enterGovernance")) {
    static const QStringList kept = {QStringLiteral("zhuangyuan"), QStringLiteral("bangyan"), QStringLiteral("tanhua"),
                                     QStringLiteral("erjia"),      QStringLiteral("sanjia"),  QStringLiteral("jinshi"),
                                     QStringLiteral("juren"),      QStringLiteral("gongshi")};
    state.branch.clear();
    state.branch_index = 0;
    if (!kept.contains(state.keju_status)) state.keju_status = QStringLiteral("jinshi");
    const QCborMap entry = state.get_initial_governance_entry();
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
  if (on(choice, "startKeju")) state.keju_status = QStringLiteral("tongshi_prep");
  if (present(choice, "setKejuStatus")) {
    state.keju_status = rec::str(choice, QStringLiteral("setKejuStatus"));
    state.keju_year = state.get_zlYear();
    state.keju_year_str = state.get_current_year_str();
  }

  // 19. Age, a year at a time, each year testing the examination trigger.
  if (present(choice, "addAge")) {
    const qint64 years = rec::integer(choice, QStringLiteral("addAge"), 0);
    if (years > ADD_AGE_LIMIT)
      qWarning("EffectsService: addAge %lld cut to %d years", static_cast<long long>(years), ADD_AGE_LIMIT);
    for (qint64 i = 0; i < std::min<qint64>(years, ADD_AGE_LIMIT); ++i) {
      ++state._base_age;
      state._check_keju_trigger(state._base_age);
    }
  }

  // 20. Jump in age, never backwards.
  if (present(choice, "jumpToAge")) {
    const int target = rec::clamp_counter(rec::integer(choice, QStringLiteral("jumpToAge"), 0));
    if (state._base_age < target) {
      state._base_age = target;
      Q_EMIT state.state_changed();
    }
  }

  // 21. Prison.
  if (on(choice, "enterPrison")) state.enter_prison();
  if (on(choice, "exitPrison")) state.exit_prison();

  // 22. Death of the emperor.
  if (on(choice, "emperorDead")) {
    state.emperor_dead = true;
    state.attitudes[QStringLiteral("shengjuan")] = 50;
    state.attitudes[QStringLiteral("zhongguan")] = 50;
  }

  // 23. The branch choice routing reads later.
  if (present(choice, "branchChoice"))
    state.last_branch_choice = text_of(choice.value(QStringLiteral("branchChoice")));

  // 24. The end game splits at the terminal fork.
  if (at_terminal_fork) state.mark_sun_chuanting_branch_split();

  // 25-26. Chronicle and result state.
  state.record_life_choice(event, choice, choice_index);
  state.showing_result = true;
  state.last_choice_index = choice_index;
  state.last_choice = choice;

  // 27. The result.
  if (merit != 0) effects[QStringLiteral("zhengji")] = rec::integer(effects, QStringLiteral("zhengji")) + merit;
  result.effects = effects;
  result.ending_key = rec::to_str(field(choice, "endingKey"));
  if (result.ending_key.isEmpty()) result.ending_key = rec::to_str(field(choice, "triggerEnding"));
  result.system_comment = rec::to_str(field(choice, "systemComment"));
  if (result.system_comment.isEmpty()) result.system_comment = rec::to_str(field(choice, "comment"));
  return result;
}
