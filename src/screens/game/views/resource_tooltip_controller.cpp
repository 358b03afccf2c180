#include "screens/game/views/resource_tooltip_controller.h"

#include <QWidget>

#include "screens/game/game_screen.h"

ResourceTooltipController::ResourceTooltipController(GameScreen* host) : QObject(host), host_(host) {}

void ResourceTooltipController::_clear_resource_tooltips() {
  for (const QPointer<QWidget>& panel : std::as_const(panels_)) {
    if (!panel) continue;
    panel->hide();
    panel->setObjectName(QString());
    panel->deleteLater();
  }
  panels_.clear();
}

bool ResourceTooltipController::has_open_tooltip() const {
  for (const QPointer<QWidget>& panel : panels_)
    if (panel && panel->isVisible()) return true;
  return false;
}
