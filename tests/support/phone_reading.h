#pragma once
// The phone's reading phase as a player goes through it: a narrative longer
// than its card is read to its end before a tap moves on to the choices.

#include <QScrollBar>

#include "screens/game/game_screen.h"

namespace test_support {

// Scrolls the narrative's text area to its end (nothing when it fits).
inline void read_narrative_to_end(GameScreen& screen) {
  if (auto* area = screen.reading.mobile_narrative_scroll)
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
}

}  // namespace test_support
