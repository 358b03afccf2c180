#pragma once
// The responsive pass: the only code that moves the screen's nodes between
// parents, with one arrangement per layout mode. It asks the mode afresh on
// every pass and keeps what it needs to know between passes here.

#include <QHash>
#include <QImage>
#include <QSize>
#include <QSizeF>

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

}  // namespace game_layout
