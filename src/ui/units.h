#pragma once
// Every size goes through here: one unit is one logical pixel today, so a
// stretch of the whole drawing area could be added in one place later.

#include <QtGlobal>

namespace ui {

// A length in logical pixels, rounded to whole pixels.
inline int px(double units) { return qRound(units); }
// The same length kept as a real, for drawing and sub-pixel offsets.
inline qreal pxf(double units) { return units; }
// A font's pixel size; never below 1 so a font stays valid.
inline int font_px(double units) { return qMax(1, qRound(units)); }

}  // namespace ui
