#pragma once
// The realm map's zoom and pan as plain arithmetic: the zoom root's scale and
// position inside the map viewport, the sharp-label sizes at a zoom, and the
// current-city marker centred on a dot. The overlay applies what these give.

#include <QPointF>
#include <QSizeF>

namespace present::map_view {

struct ZoomLimits {
  double min = 1.0;
  double max = 3.0;
};

// Per axis: a zoomed map no larger than the viewport is centred; a larger one
// is kept within viewport - content .. 0, so it always covers the viewport.
QPointF clamp_pan(QPointF pos, QSizeF viewport, double zoom);

struct ZoomResult {
  bool changed = false;  // false: the clamped target equals the current zoom
  double zoom = 1.0;
  QPointF pos;  // the zoom root's position, already clamped
};
// Zooms to target (clamped to the limits) so that the map point under pivot
// stays under it, unless the pan clamp has to move the map.
ZoomResult zoom_about(double zoom, QPointF pos, double target, QPointF pivot, QSizeF viewport, ZoomLimits limits);

// A drag by delta from pos, clamped.
QPointF drag_by(QPointF pos, QPointF delta, QSizeF viewport, double zoom);

// A marker label at a zoom: it covers its zoom-1 size times the zoom, as the
// map around it does, with its text laid out at that on-screen size.
struct CrispLabel {
  int font_size = 1;
  int outline_size = 0;
  QSizeF size;  // the label's size (and minimum size) on screen
};
CrispLabel crisp_label(int base_font_size, int base_outline_size, QSizeF base_size, double zoom);

// The top-left corner that centres a node of own_size on a dot.
QPointF centred_on(QPointF dot_pos, QSizeF dot_size, QSizeF own_size);

// The largest rectangle of the picture's aspect that fits inside area,
// centred in it (the map keeps its proportions in any panel).
struct FitRect {
  QPointF pos;
  QSizeF size;
};
FitRect fit_aspect(QSizeF area, QSizeF picture);

}  // namespace present::map_view
