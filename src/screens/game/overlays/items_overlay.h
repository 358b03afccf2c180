#pragma once
// The expanded items overlay: every carried item by category, built when the
// expand button is pressed and freed when it closes.

#include <QPointer>
#include <QString>

#include "screens/game/scene/scene_nodes.h"

struct ItemsOverlayState {
  QPointer<QWidget> items_overlay_layer;        // ItemsExpandedOverlay
  QPointer<scene::VBox> items_overlay_content;
  QPointer<scene::VBox> items_overlay_grid;
  QPointer<scene::HBox> items_overlay_tabs;
  QString items_overlay_category = QStringLiteral("all");
};
