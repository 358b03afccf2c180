/*
 * Reads the city of the current state into a title and statistic rows, and turns last month's
 * changes into short notices. The title is built first because it is shown even when the
 * statistics are not. The notices work from the delta map and the present grain stock alone,
 * independently of build().
 */
#include "screens/game/present/city_stats_presenter.h"

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/services/event_service.h"
#include "screens/game/present/resource_presenter.h"

namespace present {

CityStatsContent CityStatsPresenter::build(const GameState& state) {
  CityStatsContent out;
  const GameData& data = GameData::instance();
  const QCborMap entry = data.CITY_BY_ACT.value(QString::number(EventService::_get_current_act(state))).toMap();
  // The title must not have an empty half, so each part falls back from the state's city to the
  // act's table entry and then to a fixed name.
  QString province = rec::str(state.city, QStringLiteral("province"));
  if (province.isEmpty()) province = rec::str(entry, QStringLiteral("province"));
  if (province.isEmpty()) province = QStringLiteral("山东");
  QString name = state.get_current_city_name();
  if (name.isEmpty()) name = rec::str(entry, QStringLiteral("name"));
  if (name.isEmpty()) name = QStringLiteral("蓬莱县");
  out.title = province + QStringLiteral(" · ") + name;
  out.stats_shown = !state.is_after_sun_chuanting_branch_split();
  if (!out.stats_shown) return out;
  for (const QString& key : data.CITY_STAT_KEYS) {
    CityStatRow row;
    row.key = key;
    row.name = rec::str(data.CITY_STAT_LABELS, key, key);
    if (row.name.isEmpty()) row.name = key;
    row.raw = rec::integer(state.city, key);
    // The shown level is clamped but `raw` is not: a stored 0 reads "Lv.1" while `raw` stays 0, so
    // a change from 0 to 1 can still be noticed.
    row.level = int(std::clamp<qint64>(row.raw, 1, GameState::CITY_STAT_MAX_LEVEL));
    row.level_text = QStringLiteral("Lv.%1").arg(row.level);
    row.max_text = QStringLiteral("/%1").arg(GameState::CITY_STAT_MAX_LEVEL);
    out.rows << row;
  }
  return out;
}

// Each quantity gives at most one notice, in a fixed order, and a zero change gives none. The
// number is absolute because the prefix already names the direction. A `liangshi` of -300 with no
// grain left uses the prefix 官粮见底 and is marked not positive.
QList<MonthNotice> CityStatsPresenter::notices(const QCborMap& delta, qint64 grain_now) {
  QList<MonthNotice> out;
  if (delta.isEmpty()) return out;
  const auto add = [&out](const QString& prefix, qint64 change, bool positive) {
    out << MonthNotice{prefix, format_large_number(std::llabs(change)), positive};
  };
  const qint64 liumin = rec::integer(delta, QStringLiteral("liumin"));
  if (liumin > 0) add(QStringLiteral("流民涌入，上月增加 "), liumin, false);
  if (liumin < 0) add(QStringLiteral("流民减少，上月减少 "), liumin, true);
  const qint64 grain = rec::integer(delta, QStringLiteral("liangshi"));
  if (grain < 0)
    add((grain_now <= 0 ? QStringLiteral("官粮见底") : QStringLiteral("官粮告急")) + QStringLiteral("，上月净减 "), grain, false);
  if (grain > 0) add(QStringLiteral("官粮增加，上月净增 "), grain, true);
  const qint64 silver = rec::integer(delta, QStringLiteral("yinliang"));
  if (silver < 0) add(QStringLiteral("库银亏空，上月净减 "), silver, false);
  if (silver > 0) add(QStringLiteral("库银增加，上月净增 "), silver, true);
  const qint64 pop = rec::integer(delta, QStringLiteral("renkou_val"));
  if (pop < 0) add(QStringLiteral("人口减少，上月净减 "), pop, false);
  if (pop > 0) add(QStringLiteral("人口增加，上月净增 "), pop, true);
  return out;
}

QString CityStatsPresenter::month_key(const GameState& state) { return QStringLiteral("%1-%2").arg(state.year).arg(state.month); }

}  // namespace present
