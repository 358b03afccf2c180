#include "screens/game/overlays/dianshi_controller.h"

#include "screens/game/game_screen.h"

DianshiController::DianshiController(GameScreen* host) : QObject(host), host_(host) {}
