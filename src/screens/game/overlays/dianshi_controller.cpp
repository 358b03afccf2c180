#include "screens/game/overlays/dianshi_controller.h"

#include "screens/game/game_screen.h"

DianshiController::DianshiController(GameScreen* host) : QObject(host), host_(host) {}

void DianshiController::_show_dianshi_strategy_overlay(int index, const QCborMap& choice) {
  // The examination overlays come with their own issue; until then the
  // choice is resolved as written, as a plain press would be.
  host_->_resolve_choice_internal(index, choice, false, true, {});
}
