#pragma once
// Where the stat radar draws: its centre and radius in a widget of a given
// size, the grid diamonds, the value polygon, where each axis's label group
// stands, and one step of the easing between old and new values.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

namespace present {

struct RadarAxes {
  static const QStringList& KEYS();    // wentao, lizheng, wulue, tizhi: up, right, down, left
  static const QStringList& LABELS();  // 文韬, 理政, 武略, 体质
  static constexpr int COUNT = 4;
  static constexpr int GRID_RING_COUNT = 4;
  static constexpr double MAX_VAL = 100.0;
  static constexpr double LABEL_VALUE_GAP = 6.0;
  static constexpr double VERTICAL_AXIS_GAP = 10.0;
  static constexpr double CHART_TOP_LABEL_RESERVE_DEFAULT = 56.0;
  static constexpr double CHART_BOTTOM_LABEL_RESERVE_DEFAULT = 56.0;
};

// The unit direction of axis i (y grows downward).
QPointF radar_direction(int index);

struct RadarGeometry {
  bool valid = false;  // false: too small to draw; keep what was shown
  double chart_width = 0, chart_height = 0;
  int radius = 0;
  QPointF centre;
  QList<QPointF> tips;                // the axis points at the radius
  QList<QList<QPointF>> rings;        // diamond k = 1..4 at radius * k / 4
  QList<QPointF> polygon;             // the values, each limited to 0..max
};

RadarGeometry radar_geometry(const QSizeF& size, double top_reserve, double bottom_reserve, double scale,
                             const QList<double>& values);

// The rectangle of axis i's label group of group_size in a radar of size.
QRectF radar_label_rect(const RadarGeometry& g, int index, const QSizeF& group_size, const QSizeF& size);

// One frame of easing: within 0.5 of the target it snaps, otherwise it moves
// min(1, 15 * dt) of the way.
double radar_ease(double current, double target, double dt);

}  // namespace present
