#pragma once
// The rank ladders a career can climb and where the run stands on them,
// without any widget: the modal draws what these return.

#include <QList>
#include <QString>
#include <QStringList>

class GameState;

namespace rank_ladders {

struct Rank {
  QString rank;   // the grade, or the examination stage
  QString title;  // the office, or the standing it gives
};

struct Ladder {
  QString label;
  QString desc;
  QList<Rank> ranks;  // lowest first
};

// The career ladders in tab order, and the examination ladder.
const QStringList& PATH_ORDER();
const Ladder* career_path(const QString& key);
const Ladder& keju_path();

// "keju" while the shown identity is not the rank title, else "career".
QString mode_for(const GameState& state);
// The run's route when it is a career ladder, else the first of PATH_ORDER.
QString opening_tab(const GameState& state);

// Position of the run on the examination ladder from its standing.
int keju_position(const QString& keju_status);
// Position on a career ladder from a rank title "grade·title": the first rank
// with that title, else the lowest with that grade; -1 for none.
int career_position(const Ladder& ladder, const QString& rank_title);

struct Row {
  QString rank;
  QString title;
  QString state;  // "current", "reached", "on_path"
};
// The ladder shown on tab (the examination ladder in keju mode), highest rank
// first, each row with its state for this run.
QList<Row> rows(const GameState& state, const QString& mode, const QString& tab);

}  // namespace rank_ladders
