/*
 * Computes the points of the radar chart from sizes and values, without drawing or keeping state.
 * radar_geometry uses radar_direction to set out tips, rings and polygon around one centre, and
 * radar_label_rect needs its result to place a label group beside a tip. radar_ease stands apart
 * and moves one shown value on by a frame.
 */
#include "screens/game/present/radar_geometry.h"

#include <QtMath>

namespace present {

const QStringList& RadarAxes::KEYS() {
  static const QStringList k{QStringLiteral("wentao"), QStringLiteral("lizheng"), QStringLiteral("wulue"),
                             QStringLiteral("tizhi")};
  return k;
}

const QStringList& RadarAxes::LABELS() {
  static const QStringList l{QStringLiteral("文韬"), QStringLiteral("理政"), QStringLiteral("武略"),
                             QStringLiteral("体质")};
  return l;
}

QPointF radar_direction(int index) {
  // The quarter turn taken off puts axis 0 at the top, and the order runs clockwise: index 0 gives
  // (0, -1), index 1 gives (1, 0).
  const double a = index * 2.0 * M_PI / RadarAxes::COUNT - M_PI / 2.0;
  // Exact zeros, so the up and down tips sit on the centre's column.
  auto clean = [](double v) { return qAbs(v) < 1e-12 ? 0.0 : v; };
  return {clean(qCos(a)), clean(qSin(a))};
}

RadarGeometry radar_geometry(const QSizeF& size, double top_reserve, double bottom_reserve, double scale,
                             const QList<double>& values) {
  RadarGeometry g;
  g.chart_width = qMax(0.0, size.width() - 96.0);
  g.chart_height = qMax(0.0, size.height() - top_reserve - bottom_reserve);
  const double chart = qMin(g.chart_width, g.chart_height);
  // Returns with valid still false and the point lists empty, though the chart sizes are already
  // set.
  if (chart <= 0) return g;
  g.valid = true;
  // Size 300 x 300 with reserves of 56 each leaves min(204, 188) = 188, so scale 1 gives radius
  // 94.
  g.radius = int(qFloor(chart * 0.5 * scale));
  // Centred between the reserves, so unequal ones move it off the widget's middle.
  g.centre = QPointF(qRound(size.width() * 0.5), qRound(top_reserve + g.chart_height * 0.5));
  auto point = [&g](int i, double d) { return g.centre + radar_direction(i) * d; };
  for (int i = 0; i < RadarAxes::COUNT; ++i) g.tips << point(i, g.radius);
  for (int k = 1; k <= RadarAxes::GRID_RING_COUNT; ++k) {
    QList<QPointF> ring;
    for (int i = 0; i < RadarAxes::COUNT; ++i) ring << point(i, g.radius * double(k) / RadarAxes::GRID_RING_COUNT);
    g.rings << ring;
  }
  for (int i = 0; i < RadarAxes::COUNT; ++i) {
    // A missing value counts as 0 and puts its corner on the centre; surplus values are ignored.
    const double v = i < values.size() ? values.at(i) : 0.0;
    g.polygon << point(i, g.radius * qBound(0.0, v / RadarAxes::MAX_VAL, 1.0));
  }
  return g;
}

QRectF radar_label_rect(const RadarGeometry& g, int index, const QSizeF& group, const QSizeF& size) {
  const QPointF tip = g.tips.value(index);
  const QPointF dir = radar_direction(index);
  QPointF top_left;
  // True for the up and down axes, whose y is -1 or 1; the side axes have 0.
  if (qAbs(dir.y()) > 0.85) {
    const double x = tip.x() - group.width() / 2.0;
    double y;
    if (tip.y() > g.centre.y()) {
      y = qMin(tip.y() + RadarAxes::VERTICAL_AXIS_GAP, size.height() - group.height());
      y = qMax(y, tip.y() + 2.0);
    } else {
      y = qMax(0.0, tip.y() - RadarAxes::VERTICAL_AXIS_GAP - group.height());
    }
    top_left = QPointF(x, y);
  } else {
    const QPointF centre(qRound(tip.x() + dir.x() * (group.width() / 2.0 + 16.0)),
                         qRound(tip.y() + dir.y() * (group.height() / 2.0 + 12.0)));
    top_left = centre - QPointF(group.width() / 2.0, group.height() / 2.0);
  }
  // The inner qMax keeps the upper limit from going negative, so a group wider than the widget
  // starts at 0.
  const double x = qBound(0.0, top_left.x(), qMax(0.0, size.width() - group.width()));
  const double y = qBound(0.0, top_left.y(), qMax(0.0, size.height() - group.height()));
  return QRectF(QPointF(qRound(x), qRound(y)), group);
}

double radar_ease(double current, double target, double dt) {
  // Without the snap the steps would shrink with the distance and the value would only creep
  // towards its target.
  if (qAbs(target - current) <= 0.5) return target;
  // The cap prevents overshooting after a long frame: dt 0.02 covers 0.3 of the distance, dt 0.1
  // all of it.
  return current + (target - current) * qMin(1.0, 15.0 * dt);
}

}  // namespace present
