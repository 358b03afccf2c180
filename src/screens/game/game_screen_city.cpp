// The city block's statistics and last month's notices, filled whenever the
// month overview or a governance event places the block.

#include "core/game_state.h"
#include "core/records/rec.h"
#include "screens/game/game_screen.h"
#include "screens/game/present/city_stats_presenter.h"
#include "screens/game/present/merit_presenter.h"
#include "screens/game/views/city_panel_view.h"

void GameScreen::_populate_city_stats() {
  GameState& state = GameState::instance();
  state._normalize_legacy_city_identity();
  CityPanelView* bar = scene_.city_stats_bar;
  const present::CityStatsContent content = present::CityStatsPresenter::build(state);
  const bool portrait = _is_mobile_portrait();
  // Past the branch split: the title, icon and locate button only.
  if (content.stats_shown)
    bar->update_governance_merit_display(present::build_merit_line(state), portrait);
  else
    bar->hide_governance_merit_display();
  const auto changed = bar->set_city_stats(content, portrait, _is_native_mobile_landscape());
  for (const auto& [level, diff] : changed) _animate_control_value_change(level, diff);
  if (!content.stats_shown) return;
  _refresh_month_warning();
}

void GameScreen::_refresh_month_warning() {
  GameState& state = GameState::instance();
  CityPanelView* bar = scene_.city_stats_bar;
  const bool in_overview = bar->parentWidget() == scene_.governance_vbox && !state.city.isEmpty();
  bar->set_month_notices(
      present::CityStatsPresenter::notices(state.last_month_resource_delta, rec::integer(state.city, QStringLiteral("liangshi"))),
      present::CityStatsPresenter::month_key(state), in_overview, _is_mobile_portrait(), scene_.governance_vbox,
      int(_get_responsive_window_size().width()));
}
