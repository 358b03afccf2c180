#include "ui/responsive_window.h"

#include <QWidget>

#include "core/game_state.h"
#include "platform/platform.h"

namespace ui {

QSize responsive_window_size(const QWidget* viewport) {
  const Platform& platform = Platform::instance();
  if (platform.is_web()) {
    const std::optional<QSize> inner = platform.browser_inner_size();
    if (inner && inner->width() > 0 && inner->height() > 0) return *inner;
  }
  const QSize window = platform.window_size();
  if (window.width() > 0 && window.height() > 0) return window;
  return viewport ? viewport->size() : QSize();
}

bool is_portrait(const QWidget* viewport) {
  const QSize s = responsive_window_size(viewport);
  return s.height() > s.width();
}

QColor theme_color(const QString& key) {
  const ThemeColor c = GameState::instance().get_theme_color(key);
  return rgba(c.r, c.g, c.b, c.a);
}

}  // namespace ui
