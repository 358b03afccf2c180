#pragma once
// The engine's flat style box as a value: fill (colour, gradient or tiled
// texture), per-side borders, per-corner radii, a drop shadow, content
// margins and expand margins. Painted by StyledPanel and StyledButton.

#include <QColor>
#include <QGradientStops>
#include <QImage>
#include <QMargins>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>

class QPainter;
class QPainterPath;

namespace ui {

struct StyleBox {
  QColor fill = Qt::transparent;
  // A top-to-bottom gradient drawn instead of the fill when it has stops.
  QGradientStops gradient;
  // Tiled at one texture pixel per screen pixel over the fill.
  QImage texture;
  qreal texture_opacity = 1.0;
  // Stretched once over the box instead of tiled (the active tab's glow).
  bool texture_stretch = false;

  QColor border_color = Qt::transparent;
  QMargins border;             // widths of left, top, right, bottom
  qreal radius_tl = 0, radius_tr = 0, radius_br = 0, radius_bl = 0;

  QColor shadow_color = Qt::transparent;
  int shadow_size = 0;
  QPointF shadow_offset;

  QMargins content;            // inner margins for the content
  QMarginsF expand;            // grows (or, negative, shrinks) the drawn box

  // Builders, so a style reads as one expression.
  static StyleBox flat(const QColor& fill) {
    StyleBox b;
    b.fill = fill;
    return b;
  }
  StyleBox& with_border(int width, const QColor& color) {
    border = QMargins(width, width, width, width);
    border_color = color;
    return *this;
  }
  StyleBox& with_radius(qreal r) {
    radius_tl = radius_tr = radius_br = radius_bl = r;
    return *this;
  }
  StyleBox& with_content(int l, int t, int r, int b) {
    content = QMargins(l, t, r, b);
    return *this;
  }
  StyleBox& with_shadow(const QColor& color, int size, QPointF offset = {}) {
    shadow_color = color;
    shadow_size = size;
    shadow_offset = offset;
    return *this;
  }
  void set_border_width_all(int width) { border = QMargins(width, width, width, width); }

  bool operator==(const StyleBox& other) const;

  // The rectangle the box covers when drawn for a widget of rect.
  QRectF drawn_rect(const QRectF& rect) const { return rect.marginsAdded(expand); }
  void paint(QPainter& painter, const QRectF& rect) const;
  // The outline with this box's corner radii.
  static QPainterPath rounded(const QRectF& r, qreal tl, qreal tr, qreal br, qreal bl);
};

}  // namespace ui
