#pragma once
// What follows the builders in the landscape modes of phones and tablets:
// on a tablet held sideways the desktop's column and panel widths once more;
// on a phone held sideways (after the font scaler has grown everything) a
// narrower left panel, a flatter top bar and tighter gaps. Each writes its
// values over whatever the scaler left, so running it again changes nothing.

struct GameScene;
class QWidget;

namespace game_layout {

// The desktop's left panel at its least: room for the radar and its four
// labels beside the tab column, which the tablet held sideways keeps too.
constexpr int DESKTOP_LEFT_PANEL_RADAR_ROOM = 330;

// The phone's centre column: at least 760, else the drawing-area width less
// the left panel and a buffer beside it.
double native_landscape_center_min_width(double drawing_width);

// The left panel's pane area as wide as the widest of its three lists
// needs, so changing tabs neither cuts a list nor moves the centre column.
void fit_pane_stack_width(GameScene& scene);
// The left panel's width: its least, or what its tabs and lists need.
double left_panel_needed_width(const GameScene& scene);

// The desktop's centre column at width, centred; a column narrower than
// 1000 gives up its side margins first.
void place_desktop_center_column(GameScene& scene, int width);

// The tablet's left panel, tabs and card gaps, and its centre column at
// centre_width (the desktop's, so the column never runs past the window).
void apply_tablet_landscape_desktop_layout(GameScene& scene, int centre_width);
void apply_phone_landscape_compact_layout(GameScene& scene, double drawing_width);
void apply_phone_landscape_compact_top_bar(GameScene& scene);
void apply_phone_landscape_compact_governance_bar(GameScene& scene);

// Upright, the city block's levels in their three columns: the sizes their builder
// gave while the columns fit the grid, else a narrower column gap, then
// smaller texts and icons (never under 14 and 20), then two columns, so no
// name or level is cut. Watches the grid, so a new width or a rebuilt set
// of cells is fitted again.
void keep_city_stats_grid_fitted(QWidget* grid);

}  // namespace game_layout
