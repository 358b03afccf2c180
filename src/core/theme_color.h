#pragma once
// A palette colour as red, green, blue and opacity from 0 to 1. The core has
// no GUI types; the widget kit turns it into a QColor.

struct ThemeColor {
  double r = 1.0;
  double g = 1.0;
  double b = 1.0;
  double a = 1.0;
  bool operator==(const ThemeColor&) const = default;
};
