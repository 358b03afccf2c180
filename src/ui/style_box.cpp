/*
 * Paints a box as layers in a fixed order: shadow, then gradient or fill, then texture, then the
 * border ring. The shadow, body and border outlines come from rounded(), which clamps the radii it
 * is given, so paint() can pass radii that are too large or negative. The caller's painter state
 * is saved and restored around the work.
 */
#include "ui/style_box.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {

// Compares each field of the struct; a new field must be added here too, or boxes differing in it
// would count as equal.
bool StyleBox::operator==(const StyleBox& o) const {
  return fill == o.fill && gradient == o.gradient && texture == o.texture && texture_opacity == o.texture_opacity &&
         texture_stretch == o.texture_stretch &&
         border_color == o.border_color && border == o.border && radius_tl == o.radius_tl &&
         radius_tr == o.radius_tr && radius_br == o.radius_br && radius_bl == o.radius_bl &&
         shadow_color == o.shadow_color && shadow_size == o.shadow_size && shadow_offset == o.shadow_offset &&
         content == o.content && expand == o.expand;
}

// Radii are clamped to between 0 and half the shorter side: 16 on a 40 by 20 rectangle becomes 10.
// The path runs clockwise from the top left; arcTo counts angles counter-clockwise, hence the
// sweeps of -90.
QPainterPath StyleBox::rounded(const QRectF& r, qreal tl, qreal tr, qreal br, qreal bl) {
  const qreal limit = qMin(r.width(), r.height()) / 2.0;
  tl = qBound<qreal>(0, tl, limit), tr = qBound<qreal>(0, tr, limit);
  br = qBound<qreal>(0, br, limit), bl = qBound<qreal>(0, bl, limit);
  QPainterPath p;
  p.moveTo(r.left() + tl, r.top());
  p.lineTo(r.right() - tr, r.top());
  if (tr > 0) p.arcTo(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr, 90, -90);
  p.lineTo(r.right(), r.bottom() - br);
  if (br > 0) p.arcTo(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br, 0, -90);
  p.lineTo(r.left() + bl, r.bottom());
  if (bl > 0) p.arcTo(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl, 270, -90);
  p.lineTo(r.left(), r.top() + tl);
  if (tl > 0) p.arcTo(r.left(), r.top(), 2 * tl, 2 * tl, 180, -90);
  p.closeSubpath();
  return p;
}

void StyleBox::paint(QPainter& painter, const QRectF& widget_rect) const {
  const QRectF r = drawn_rect(widget_rect);
  if (r.width() <= 0 || r.height() <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);

  const QPainterPath outer = rounded(r, radius_tl, radius_tr, radius_br, radius_bl);
  if (shadow_size > 0 && shadow_color.alpha() > 0) {
    // A soft edge from a few widening rings, faintest outside.
    const int rings = qMin(shadow_size, 8);
    // Each ring is a full shape, so overlapping fills build up the alpha towards the box, and a
    // translucent fill shows the shadow through it. For shadow_size 4 the rings grow by 4, 3, 2
    // and 1 with 0.075, 0.15, 0.225 and 0.3 of the shadow's alpha.
    for (int i = rings; i >= 1; --i) {
      const qreal grow = shadow_size * i / qreal(rings);
      QColor c = shadow_color;
      c.setAlphaF(shadow_color.alphaF() / rings * 1.2 * (1.0 - (i - 1) / qreal(rings)));
      const QRectF sr = r.translated(shadow_offset).adjusted(-grow, -grow, grow, grow);
      painter.fillPath(rounded(sr, radius_tl + grow, radius_tr + grow, radius_br + grow, radius_bl + grow), c);
    }
  }

  const QRectF inner_rect = r.adjusted(border.left(), border.top(), -border.right(), -border.bottom());
  const qreal bmax = qMax(qMax(border.left(), border.right()), qMax(border.top(), border.bottom()));
  // The widest border side shortens all four radii: radius 8 with borders 1, 1, 1 and 3 gives 5.
  // If the borders use up the box, inner is empty and the border colour fills the whole outline.
  const QPainterPath inner = inner_rect.isValid()
                                 ? rounded(inner_rect, radius_tl - bmax, radius_tr - bmax, radius_br - bmax,
                                           radius_bl - bmax)
                                 : QPainterPath();
  // The fill stops at the border even when the border colour is transparent.
  const QPainterPath& body = border.isNull() ? outer : inner;
  if (!gradient.isEmpty()) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setStops(gradient);
    painter.fillPath(body, g);
  } else if (fill.alpha() > 0) {
    painter.fillPath(body, fill);
  }
  if (!texture.isNull() && texture_opacity > 0) {
    // A nested save keeps the clip and the opacity away from the border drawn afterwards.
    painter.save();
    painter.setClipPath(body);
    painter.setOpacity(painter.opacity() * texture_opacity);
    if (texture_stretch) {
      painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
      painter.drawImage(body.boundingRect(), texture);
    } else {
      painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
      painter.drawTiledPixmap(body.boundingRect(), QPixmap::fromImage(texture));
    }
    painter.restore();
  }
  if (!border.isNull() && border_color.alpha() > 0) painter.fillPath(outer.subtracted(inner), border_color);
  painter.restore();
}

}  // namespace ui
