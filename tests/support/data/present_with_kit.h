#pragma once
// A presenter that reaches into the widget kit.
#include "core/game_state.h"
#include "ui/styled_panel.h"
