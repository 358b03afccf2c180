#include "screens/game/layout/responsive_layout.h"

#include <QLabel>
#include <QRect>

#include "screens/game/overlays/map_overlay.h"
#include "screens/game/overlays/settings_menu.h"
#include "screens/game/scene/game_scene.h"

namespace game_layout {

void fill_screen(GameScene& scene, const QSize& size) {
  const QRect all(QPoint(0, 0), size);
  const QList<QWidget*> layers = {scene.game_background,           scene.game_overlay,
                                  scene.mobile_governance_background_mask, scene.mobile_event_reading_mask,
                                  scene.main_vbox,                 scene.ming_map_overlay};
  for (QWidget* w : layers)
    if (w) w->setGeometry(all);
  // The menu keeps its extent and stays centred on the screen.
  if (scene.settings_popup) scene.settings_popup->place(size);
}

void set_autowrap_labels_width_recursive(QWidget* node, double target_width) {
  if (!node) return;
  QList<QLabel*> labels = node->findChildren<QLabel*>();
  if (auto* self = qobject_cast<QLabel*>(node)) labels.prepend(self);
  for (QLabel* label : labels) {
    if (!label->wordWrap()) continue;
    label->setMinimumWidth(qRound(target_width));
    label->updateGeometry();
  }
}

}  // namespace game_layout
