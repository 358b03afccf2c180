#pragma once
// The city block's title, its five statistics as levels out of the maximum,
// and last month's notices (what the monthly production did to refugees,
// grain, silver and population).

#include <QCborMap>
#include <QList>
#include <QString>

class GameState;

namespace present {

struct CityStatRow {
  QString key;
  QString name;   // the bundle's label, else the key
  qint64 raw = 0; // the city's value (what a change compares)
  int level = 1;  // clamped to 1..50
  QString level_text;  // "Lv.12"
  QString max_text;    // "/50"

  bool operator==(const CityStatRow&) const = default;
};

struct MonthNotice {
  QString prefix;  // ends with one space
  QString num;
  bool positive = false;

  bool operator==(const MonthNotice&) const = default;
};

struct CityStatsContent {
  QString title;  // "山东 · 蓬莱县"
  // Past the branch split: the title only, no merit line, no statistics.
  bool stats_shown = true;
  QList<CityStatRow> rows;

  bool operator==(const CityStatsContent&) const = default;
};

class CityStatsPresenter {
 public:
  static CityStatsContent build(const GameState& state);
  // From last month's delta and the grain stock now; an empty delta gives none.
  static QList<MonthNotice> notices(const QCborMap& delta, qint64 grain_now);
  // "3-6": the month the notices belong to.
  static QString month_key(const GameState& state);
};

}  // namespace present
