/*
 * Decides how a realm map marker looks by comparing its act with the current act, which
 * current_map_act_key supplies as text in the same form as the marker's key. City names come from
 * the game data, and for the current marker from the run itself.
 */
#include "screens/game/present/map_presenter.h"

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/services/event_service.h"

namespace present {

namespace {

QString act_city_name(const QString& act) {
  return rec::str(GameData::instance().CITY_BY_ACT.value(act).toMap(), QStringLiteral("name"));
}

}  // namespace

// Returned as a string because map_marker compares it directly with the marker's act.
QString current_map_act_key(const GameState& state) {
  return state.is_governance_mode() ? QString::number(EventService::_get_current_act(state)) : QStringLiteral("1");
}

MapMarkerView map_marker(const GameState& state, const QString& map_act, const QString& map_label,
                         const QString& current_act) {
  MapMarkerView out;
  if (map_act.isEmpty()) return out;
  out.visible = true;
  out.current = map_act == current_act;
  // The current marker is raised above its neighbours, so its larger label is not covered where
  // they overlap.
  out.z = out.current ? 4 : 2;
  out.label = map_label;
  // The passed label is only a fallback for an act whose city has no name in the data.
  if (const QString name = act_city_name(map_act); !name.isEmpty()) out.label = name;
  if (out.current) {
    // The run's own city takes precedence over the act's usual one.
    if (!state.city.isEmpty()) {
      out.label = state.get_current_city_name();
    } else if (const QString name = act_city_name(current_act); !name.isEmpty()) {
      out.label = name;
    }
    out.font_size = 16;
    out.outline_size = 5;
    out.size = QSizeF(116, 24);
    out.color = {0.47, 0.13, 0.08, 1.0};
  } else {
    out.color = {0.16, 0.13, 0.1, 0.62};
  }
  return out;
}

}  // namespace present
