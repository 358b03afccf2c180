/*
 * Looks up a palette key in the game state and converts it to a QColor.
 */
#include "ui/responsive_window.h"

#include "core/game_state.h"

namespace ui {

QColor theme_color(const QString& key) {
  const ThemeColor c = GameState::instance().get_theme_color(key);
  return rgba(c.r, c.g, c.b, c.a);
}

}  // namespace ui
