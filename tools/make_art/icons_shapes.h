// Helpers for the status icons: white glyphs on transparent, painted on a
// 256 px canvas, so the screens can tint them and crop the tab regions.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace art::icon {

constexpr int kSize = 256;

using Glyph = std::function<void(QPainter &)>;

// Paints a glyph in white on a transparent 256 x 256 canvas.
QImage render(const Glyph &glyph);

// Brush and pen presets: solid white fill, white strokes of a width, and
// cutting (clears what lies below, for carved details).
void fill(QPainter &p, double alpha = 1.0);
void stroke(QPainter &p, double width, double alpha = 1.0);
void cut(QPainter &p);
void cut_stroke(QPainter &p, double width);
void normal(QPainter &p);

// A rounded bar between two points (a handle, a pole, a rib).
QPainterPath bar(QPointF a, QPointF b, double width);

}  // namespace art::icon
