/*
 * Strokes a decorative frame: two nested rectangles, hooked corners and faint arcs. A size is
 * first turned into lengths and rectangles, which are then drawn with whatever painter is passed
 * in. The paint handler keeps the result in a transparent pixmap, so later paints only copy the
 * exposed region from it. A resize drops the pixmap and the next paint rebuilds it; while the
 * owner does the drawing, the handler returns at once.
 */
#include "ui/title_screen_decor.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ui/partial_redraw.h"

namespace ui {

TitleScreenDecor::TitleScreenDecor(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TitleScreenDecor"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

TitleScreenDecor::Geometry TitleScreenDecor::geometry(QSizeF size) {
  Geometry g;
  const qreal w = size.width(), h = size.height();
  if (w <= 0 || h <= 0) return g;
  const qreal m = qMin(w, h);
  // Lengths follow the shorter side within fixed limits. At 1920 by 1080, m is 1080: margin 21.6,
  // inner margin 21.6 + 11.88 = 33.48, ornament 69.12, step 10.8.
  g.margin = qBound<qreal>(16, m * 0.02, 28);
  g.inner_margin = g.margin + qBound<qreal>(8, m * 0.011, 14);
  g.ornament = qBound<qreal>(48, m * 0.064, 78);
  g.step = qBound<qreal>(8, m * 0.01, 12);
  g.outer = QRectF(0, 0, w, h).adjusted(g.margin, g.margin, -g.margin, -g.margin);
  g.inner = QRectF(0, 0, w, h).adjusted(g.inner_margin, g.inner_margin, -g.inner_margin, -g.inner_margin);
  // Each arc lies further right and lower than the one before, wider and fainter; the last has its
  // centre at 0.73 w, 0.57 h, radius 0.30 w and alpha 0.032.
  for (int i = 0; i < 4; ++i)
    g.arcs.append({QPointF(w * (0.55 + 0.06 * i), h * (0.18 + 0.13 * i)), w * (0.18 + 0.04 * i), 0.05 - 0.006 * i});
  return g;
}

void TitleScreenDecor::draw(QPainter& p, QSizeF size) {
  const Geometry g = geometry(size);
  // An empty size leaves margin at 0, while a drawable one gets at least 16, so this tells the two
  // apart.
  if (g.outer.isNull() && g.margin == 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(BORDER(), 1.55));
  p.drawRect(g.outer);
  p.setPen(QPen(BORDER_FAINT(), 1.05));
  p.drawRect(g.inner);

  // Corner ornaments: two arms along the edges, each ending in a hook that
  // turns inward one step and runs back 1.5 steps toward the corner.
  QColor hook = BORDER();
  hook.setAlphaF(BORDER().alphaF() * 0.3);
  const QPointF corners[4] = {g.outer.topLeft(), g.outer.topRight(), g.outer.bottomRight(), g.outer.bottomLeft()};
  const QPointF inward[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  for (int c = 0; c < 4; ++c) {
    const QPointF o = corners[c];
    const QPointF dx(inward[c].x(), 0), dy(0, inward[c].y());
    // The second pass swaps the axes, so the same steps draw the vertical arm with a sideways
    // hook.
    for (const auto& [arm, across] : {std::pair{dx, dy}, std::pair{dy, dx}}) {
      const QPointF end = o + arm * g.ornament;
      p.setPen(QPen(BORDER(), 1.35));
      p.drawLine(o, end);
      const QPointF turn = end + across * g.step;
      p.setPen(QPen(hook, 1.35));
      p.drawLine(end, turn);
      p.drawLine(turn, turn - arm * (1.5 * g.step));
    }
  }

  for (const Arc& arc : g.arcs) {
    QPainterPath path;
    const int segments = 48;
    for (int s = 0; s <= segments; ++s) {
      // With y growing downward, the sine is negative over this range, so the curve passes above
      // its centre.
      const double a = M_PI * (1.05 + (1.9 - 1.05) * s / segments);
      const QPointF pt = arc.centre + QPointF(std::cos(a), std::sin(a)) * arc.radius;
      if (s == 0)
        path.moveTo(pt);
      else
        path.lineTo(pt);
    }
    p.setPen(QPen(QColor::fromRgbF(0.18f, 0.15f, 0.12f, float(arc.alpha)), 1.0));
    p.drawPath(path);
  }
  p.restore();
}

void TitleScreenDecor::resizeEvent(QResizeEvent*) {
  cache_ = QPixmap();
  update();
}

void TitleScreenDecor::paintEvent(QPaintEvent* event) {
  if (by_owner_ || width() <= 0 || height() <= 0) return;
  if (cache_.isNull()) {
    const qreal dpr = devicePixelRatioF();
    // Allocated in device pixels; the ratio set next lets draw work in logical units and stay
    // sharp. A new pixmap has undefined content, hence the fill.
    cache_ = QPixmap((QSizeF(size()) * dpr).toSize());
    cache_.setDevicePixelRatio(dpr);
    cache_.fill(Qt::transparent);
    QPainter cp(&cache_);
    draw(cp, size());
  }
  QPainter p(this);
  blit_pieces(p, cache_, event->region());
}

}  // namespace ui
