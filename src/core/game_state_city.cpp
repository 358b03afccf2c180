// Entering governance: the first post, building an act's city, the bonus of
// carried items, and the merit counted against an act's three-year target.

#include <algorithm>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"

namespace {

// Key of the recorded merit inside the city map. Only this part is stored; the part earned by
// raised city stats is worked out anew whenever merit is read.
const QString kZhengji = QStringLiteral("zhengji");

QString non_empty_or(const QString& a, const QString& b) { return a.isEmpty() ? b : a; }

}  // namespace

QCborMap GameState::get_initial_governance_entry() {
  QCborMap entry;
  entry[QStringLiteral("city_act")] = 1;
  entry[QStringLiteral("start_year")] = 1;
  entry[QStringLiteral("city_name")] = QStringLiteral("蓬莱县");
  entry[QStringLiteral("city_juris")] = QStringLiteral("县");
  return entry;
}

// Builds the whole city map for an act, then lets the carried items and the monthly rows work on
// it. The order of the last steps matters, because each one reads what the step before it wrote.
void GameState::initialize_governance_city(int act) {
  const GameData& data = GameData::instance();
  const QCborMap entry = get_initial_governance_entry();

  // A positive act wins; zero or less takes the entry's act, which is 1. An act that the city
  // table lacks falls back to keju_start_act, and then to "1".
  QString act_key = act > 0 ? QString::number(act) : QString::number(rec::integer(entry, QStringLiteral("city_act"), 1));
  if (!data.CITY_BY_ACT.contains(act_key)) {
    act_key = QString::number(keju_start_act);
    if (!data.CITY_BY_ACT.contains(act_key)) act_key = QStringLiteral("1");
  }

  const QCborValue act_city = data.CITY_BY_ACT.value(act_key);
  const QCborMap resolved = resolve_transfer_city_for_act(act_key, get_rank_title());

  // The transfer city's overrides win over the act city's own defaults.
  QCborMap fresh = rec::map(act_city, QStringLiteral("defaults"));
  const QCborMap overrides = rec::map(resolved, QStringLiteral("defaults"));
  for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it) fresh[it.key()] = it.value();

  // The first non-empty text wins, with the transfer city asked before the entry. The province has
  // no value in the entry, so it goes straight from the transfer city to the act city.
  fresh[QStringLiteral("name")] =
      non_empty_or(rec::str(resolved, QStringLiteral("name")),
                   non_empty_or(rec::str(entry, QStringLiteral("city_name")), rec::str(act_city, QStringLiteral("name"))));
  fresh[QStringLiteral("juris")] =
      non_empty_or(rec::str(resolved, QStringLiteral("juris")),
                   non_empty_or(rec::str(entry, QStringLiteral("city_juris")), rec::str(act_city, QStringLiteral("juris"))));
  fresh[QStringLiteral("province")] =
      non_empty_or(rec::str(resolved, QStringLiteral("province")), rec::str(act_city, QStringLiteral("province")));
  // Recorded merit counts per posting: a fresh city starts with what its defaults give.
  fresh[kZhengji] = rec::integer(fresh, kZhengji, 0);

  // The map is replaced, not merged, so whatever the former city kept in it, such as its mutiny
  // count, is dropped unless the new defaults carry it.
  city = fresh;
  // Must be emptied before the bonuses are applied, or those of the former city would be
  // subtracted from the fresh stats.
  applied_carried_city_effects = {};
  apply_carried_item_city_effects();
  // Stores the act that was really found in the table, which may differ from the argument.
  keju_start_act = act_key.toInt();
  // Comes last because the rows are computed from stat levels that already include the item
  // bonuses.
  update_monthly_breakdowns();
}

// Takes back the amounts recorded by the last call, then adds those of the items now carried, so
// repeated calls do not stack. For example, a stat of 5 with a +2 item becomes 7; the next call
// goes 7 - 2 = 5 and back to 7. It returns 0 on every path.
int GameState::apply_carried_item_city_effects() {
  if (city.isEmpty()) return 0;
  const GameData& data = GameData::instance();

  for (auto it = applied_carried_city_effects.constBegin(); it != applied_carried_city_effects.constEnd(); ++it) {
    const QString key = it.key().toString();
    if (!city.contains(key)) continue;
    city[key] = std::max<qint64>(1, rec::integer(city, key) - rec::to_integer(it.value()));
  }

  // Effects are added up per stat first, so two items on one stat leave a single recorded amount
  // to take back later.
  QCborMap sum;
  for (const QString& id : items) {
    const QCborMap effects = rec::map(data.ITEM_DEFS.value(id), QStringLiteral("cityEffects"));
    for (auto it = effects.constBegin(); it != effects.constEnd(); ++it) {
      const QString key = it.key().toString();
      // Effects on anything but a listed city stat are ignored.
      if (!data.CITY_STAT_KEYS.contains(key)) continue;
      sum[key] = rec::integer(sum, key) + rec::to_integer(it.value());
    }
  }

  applied_carried_city_effects = {};
  for (auto it = sum.constBegin(); it != sum.constEnd(); ++it) {
    const QString key = it.key().toString();
    const qint64 amount = rec::to_integer(it.value());
    // A stat the city lacks counts as level 1 before the bonus.
    const qint64 level = rec::integer(city, key, 1) + amount;
    city[key] = std::clamp<qint64>(level, 1, CITY_STAT_MAX_LEVEL);
    // The whole amount, even where the clamp cut it, so taking it back restores the base.
    applied_carried_city_effects[key] = amount;
  }

  if (!city.contains(kZhengji)) city[kZhengji] = 0;
  return 0;
}

int GameState::get_governance_merit() const {
  if (city.isEmpty()) return 0;
  return rec::clamp_int(rec::integer(city, kZhengji) + get_governance_city_stat_merit());
}

// Compares each stat with its starting level and pays 100 per level gained: from 3 to 5 gives 200.
// Nothing is stored, so a later drop in a stat lowers the result again.
int GameState::get_governance_city_stat_merit() const {
  if (city.isEmpty()) return 0;
  const GameData& data = GameData::instance();
  const int act = get_current_governance_act();
  // The act city's own defaults, never a transfer city's override.
  const QCborMap defaults =
      act > 0 ? rec::map(data.CITY_BY_ACT.value(QString::number(act)), QStringLiteral("defaults")) : QCborMap{};

  qint64 merit = 0;
  for (const QString& key : data.CITY_STAT_KEYS) {
    // The starting level comes from the act city's defaults, then from CITY_STAT_INIT, and is 1 if
    // neither has the stat.
    qint64 base = 1;
    if (rec::has(defaults, key))
      base = rec::integer(defaults, key, 1);
    else if (rec::has(data.CITY_STAT_INIT, key))
      base = rec::integer(data.CITY_STAT_INIT, key, 1);
    const qint64 current = rec::has(city, key) ? rec::integer(city, key, base) : base;
    // A stat below its start adds nothing and does not eat into the gains of the others.
    if (current > base) merit += 100 * (current - base);
  }
  return rec::clamp_int(merit);
}

int GameState::get_governance_merit_target() const {
  const int act = get_current_governance_act();
  return rec::int32(GameData::instance().ACT_CONFIG.value(QString::number(act)), QStringLiteral("meritTarget"), 0);
}

QString GameState::get_governance_merit_desc() const {
  const int target = get_governance_merit_target();
  if (target == 0) return QStringLiteral("本任尚无三年考成政绩线。");
  return QStringLiteral(
             "本任城池属性按考成时的净提升计政绩：当前等级高于初任等级，每高一级加 "
             "100；中途涨后又跌，只按最后结果算。响应朝廷征调、输送钱粮所得政绩另行记账，不受城池属性涨跌影响。"
             "三年考成需 %1。")
      .arg(target);
}

bool GameState::can_request_merit_promotion() const {
  const int target = get_governance_merit_target();
  // A target of 0 means the act has no merit line; without the first test, a merit of 0 would
  // already meet it.
  if (target <= 0 || get_governance_merit() < target) return false;
  const int next_act = get_current_governance_act() + 1;
  // Reaching the target is not enough: the next act needs a transition entry, so the last act of
  // the table gives false.
  return GameData::instance().ACT_TRANSITIONS.contains(QString::number(next_act));
}

// Adds up, for the scheduled events of the current act that are already due, the highest merit
// reward among each event's choices.
int GameState::get_scripted_governance_merit_cap() const {
  if (city.isEmpty() || year <= 0 || month <= 0) return 0;
  const int act = get_current_governance_act();
  if (act == 0) return 0;
  const GameData& data = GameData::instance();
  // Year and month become one running number so that dates compare directly: year 2, month 3 is
  // 27.
  const qint64 now = qint64(year) * 12 + month;

  qint64 cap = 0;
  const QCborMap& schedule = data.SPECIAL_EVENT_SCHEDULE;
  for (auto it = schedule.constBegin(); it != schedule.constEnd(); ++it) {
    const QStringList parts = it.key().toString().split(QLatin1Char('-'));
    if (parts.size() != 2) continue;
    bool ok_y = false, ok_m = false;
    const qint64 y = parts.at(0).toLongLong(&ok_y);
    const qint64 m = parts.at(1).toLongLong(&ok_m);
    if (!ok_y || !ok_m || y <= 0 || m <= 0) continue;
    // Acts of the schedule are fixed three-year steps, whatever the act table says.
    if ((y - 1) / 3 + 1 != act) continue;
    // Events later than now are left out; one due in the current month already counts.
    if (y * 12 + m > now) continue;

    const QString event_id = rec::to_str(it.value());
    for (const QCborValue& event : data.events) {
      if (rec::str(event, QStringLiteral("id")) != event_id) continue;
      bool found = false;
      qint64 best = 0;
      for (const QCborValue& choice : rec::list(event, QStringLiteral("choices"))) {
        if (!rec::has(choice, QStringLiteral("meritReward"))) continue;
        const qint64 reward = rec::integer(choice, QStringLiteral("meritReward"));
        // The first reward is taken as it is, not compared with 0, so an event whose rewards are
        // all negative lowers the cap.
        best = found ? std::max(best, reward) : reward;
        found = true;
      }
      cap += best;
      break;
    }
  }
  return rec::clamp_int(cap);
}

// Only ever lowers the recorded merit. The cap is 0 while year, month or act is unset, so these
// must be in place before the call, or positive merit is cut to 0.
void GameState::_migrate_legacy_governance_merit() {
  if (city.isEmpty() || !city.contains(kZhengji)) return;
  const int cap = get_scripted_governance_merit_cap();
  if (rec::integer(city, kZhengji) > cap) city[kZhengji] = cap;
}
