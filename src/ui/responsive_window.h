#pragma once
// The size the screens lay themselves out for: the browser's inner
// window on the web build, else the window, else the screen's own area.

#include <QColor>
#include <QSize>

#include "core/theme_color.h"

class QWidget;

namespace ui {

// Asked afresh each time; nothing is cached.
QSize responsive_window_size(const QWidget* viewport);
// Taller than wide, strictly: a square window keeps the wide layout.
bool is_portrait(const QWidget* viewport);

// A palette colour of the run state as a QColor.
QColor theme_color(const QString& key);
inline QColor rgba(double r, double g, double b, double a = 1.0) {
  return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

}  // namespace ui
