// The left panes, rebuilt from the run state on every refresh: the radar
// keeps itself so new stats ease over.

#include "core/game_state.h"
#include "screens/game/game_screen.h"
#include "screens/game/present/panes_presenter.h"
#include "screens/game/views/archive_pane_view.h"
#include "screens/game/views/left_panel_view.h"
#include "screens/game/views/situation_pane_view.h"

void GameScreen::_refresh_left_panes() {
  const GameState& state = GameState::instance();
  const bool phone = _is_mobile_portrait();
  SituationPaneView* situation = scene_.jushi_pane;
  ArchivePaneView* archive = scene_.dangan_pane;
  if (situation) {
    situation->populate_stats(state.stats, phone);
    const QList<present::AttitudeRow> rows = present::attitude_rows(state);
    if (phone)
      situation->populate_attitudes_compact(rows);
    else
      situation->populate_attitudes(rows);
  }
  if (archive) {
    archive->populate_tags(present::tag_chips(state.tags), QStringLiteral("暂无标签"), phone);
    archive->populate_archive_info(present::archive_rows(state, phone), phone);
  }
}
