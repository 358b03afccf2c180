#pragma once
// Palette helpers the screens share. The size a screen lays itself out for,
// and the layout mode, come from ui/layout_mode.h.

#include <QColor>

#include "core/theme_color.h"

namespace ui {

// A palette colour of the run state as a QColor.
QColor theme_color(const QString& key);
inline QColor rgba(double r, double g, double b, double a = 1.0) {
  return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

}  // namespace ui
