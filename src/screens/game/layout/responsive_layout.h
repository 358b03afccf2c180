#pragma once
// The responsive pass: the only code that moves the screen's nodes between
// parents, with one arrangement per layout mode. It asks the mode afresh on
// every pass and keeps what it needs to know between passes here.

#include <QHash>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

class QBoxLayout;
class QWidget;
struct GameScene;
class GameScreen;
namespace scene {
class HBox;
}

struct LayoutPassState {
  bool fullscreen_was_active = false;
  double fullscreen_sync_elapsed = 0.0;
  double responsive_sync_elapsed = 0.0;
  // (0, 0): no size measured yet.
  QSizeF last_responsive_window_size;
  bool responsive_layout_pending = false;
  bool last_mobile_portrait_layout = false;
  bool had_responsive_layout_pass = false;
  // The portrait detail page's backdrop is on (the theme restyle keeps it).
  bool mobile_detail_gradient_on = false;
  // Passes run so far, at once or queued.
  int pass_count = 0;
  bool mobile_pixel_snap_queued = false;
  scene::HBox* mobile_jushi_stats_row = nullptr;  // MobileJushiStatsRow
  // The active tab's generated textures, one per theme.
  QHash<QString, QImage> _tab_active_texture_cache;
};

namespace game_layout {

// Lays the screen's full-size children over the whole screen.
void fill_screen(GameScene& scene, const QSize& size);
// Every wrapping label at or under node gets target_width as its minimum
// width, so a panel sized to its content wraps its texts at that width.
void set_autowrap_labels_width_recursive(QWidget* node, double target_width);

// The widget's font at px pixels, face kept.
void set_font_px(QWidget* w, int px);
// The direct child of parent named name, else a new empty one that lets
// presses through (made is set when it was made here; not yet in a layout).
QWidget* find_or_make_spacer(QWidget* parent, const QString& name, bool* made = nullptr);
// Moves w (a child of box's widget) to index in box; -1 is the end.
void place_at(QBoxLayout* box, QWidget* w, int index);
// Where w sits in box; -1 when it is not there.
int index_in(QBoxLayout* box, const QWidget* w);
// Takes w out of its parent's layout and adds it to target's at index
// (-1: the end), keeping whether it was hidden.
void reparent_into(QWidget* w, QWidget* target, int index = -1);
// Shown and exactly h high, or hidden and 0 high.
void set_spacer_height(QWidget* spacer, bool shown, int h);

}  // namespace game_layout
