/*
 * Pure geometry for panning and zooming the map and fitting things onto it. A zoom or drag
 * computes a new position and passes it through clamp_pan, so the map cannot be pulled away from
 * the viewport's edges. Nothing is stored: the caller keeps the zoom and position and hands them
 * in each time.
 */
#include "screens/game/present/map_view_geometry.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace present::map_view {

namespace {

// At zoom 2 an 800 wide viewport allows positions from -800 to 0. At zoom 0.5 the content is 400
// wide and is centred at 200, whatever position was asked for; this branch also keeps the clamp's
// bounds in order.
double clamp_axis(double pos, double viewport, double zoom) {
  const double content = viewport * zoom;
  if (content <= viewport) return (viewport - content) / 2.0;
  return std::clamp(pos, viewport - content, 0.0);
}

}  // namespace

QPointF clamp_pan(QPointF pos, QSizeF viewport, double zoom) {
  return {clamp_axis(pos.x(), viewport.width(), zoom), clamp_axis(pos.y(), viewport.height(), zoom)};
}

// Keeps the map point under the pivot in place: from zoom 1 at position 0, a pivot at 100 and
// target 2 give 100 - 200 = -100. Clamping can still shift it near the edges.
ZoomResult zoom_about(double zoom, QPointF pos, double target, QPointF pivot, QSizeF viewport, ZoomLimits limits) {
  ZoomResult out;
  out.zoom = zoom;
  out.pos = pos;
  const double next = std::clamp(target, limits.min, limits.max);
  // Returns the input unchanged when the limited zoom is the same, and keeps a zoom of zero out of
  // the division below.
  if (qFuzzyCompare(next, zoom) || zoom <= 0.0) return out;
  const QPointF map_point = (pivot - pos) / zoom;
  out.changed = true;
  out.zoom = next;
  out.pos = clamp_pan(pivot - map_point * next, viewport, next);
  return out;
}

QPointF drag_by(QPointF pos, QPointF delta, QSizeF viewport, double zoom) {
  return clamp_pan(pos + delta, viewport, zoom);
}

// Scales the label's own measures: at zoom 1.5 a 12 font becomes 18 and a 76 by 24 box 114 by 36.
// The font never drops below 1.
CrispLabel crisp_label(int base_font_size, int base_outline_size, QSizeF base_size, double zoom) {
  CrispLabel out;
  out.font_size = std::max(1, int(std::lround(base_font_size * zoom)));
  out.outline_size = std::max(0, int(std::lround(base_outline_size * zoom)));
  out.size = base_size * zoom;
  return out;
}

QPointF centred_on(QPointF dot_pos, QSizeF dot_size, QSizeF own_size) {
  return dot_pos + QPointF(dot_size.width() / 2.0, dot_size.height() / 2.0) -
         QPointF(own_size.width() / 2.0, own_size.height() / 2.0);
}

// A 400 by 200 picture in an 800 by 600 area becomes 800 by 400, placed at (0, 100). If either
// size is empty there is no ratio to keep, so the area's size is returned.
FitRect fit_aspect(QSizeF area, QSizeF picture) {
  FitRect out;
  if (area.isEmpty() || picture.isEmpty()) {
    out.size = area;
    return out;
  }
  out.size = picture.scaled(area, Qt::KeepAspectRatio);
  out.pos = QPointF((area.width() - out.size.width()) / 2.0, (area.height() - out.size.height()) / 2.0);
  return out;
}

}  // namespace present::map_view
