#pragma once
// What each city marker of the realm map shows: whether it is the current
// act's city, its label and the label's zoom-1 look.

#include <QSizeF>
#include <QString>

#include "core/theme_color.h"

class GameState;

namespace present {

// In governance the act of the year, else the first act.
QString current_map_act_key(const GameState& state);

struct MapMarkerView {
  bool visible = false;  // a marker without an act is hidden
  bool current = false;
  int z = 2;
  QString label;
  // The label at zoom 1.
  int font_size = 12;
  int outline_size = 4;
  QSizeF size{76, 24};
  ThemeColor color;
};
MapMarkerView map_marker(const GameState& state, const QString& map_act, const QString& map_label,
                         const QString& current_act);

}  // namespace present
