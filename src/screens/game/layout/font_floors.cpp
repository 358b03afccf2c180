#include "screens/game/layout/font_floors.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <cmath>
#include <functional>

#include "screens/game/scene/scene_nodes.h"
#include "screens/game/views/radar_chart.h"
#include "ui/elided_label.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/styled_panel.h"
#include "ui/widget_tree.h"

namespace game_layout {

namespace {

bool takes_font_walk(const QWidget* w) {
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->textFormat() != Qt::RichText;
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const ui::ElidedLabel*>(w);
}

void set_font_px(QWidget* w, int size) {
  QFont f = w->font();
  if (f.pixelSize() == size) return;
  f.setPixelSize(size);
  w->setFont(f);
}

}  // namespace

int resolved_font_size(const QWidget* widget) {
  if (!widget || !takes_font_walk(widget)) return 0;
  return ui::NativeMobileFontScaler::font_size_of(widget);
}

void apply_font_floor_recursive(QWidget* node, int min_font_size) {
  if (!node) return;
  ui::walk_widgets(node, [min_font_size](QWidget* w) {
    // The radar paints its labels: it takes the floor itself.
    if (auto* radar = qobject_cast<RadarChart*>(w)) return radar->raise_label_font_floor(min_font_size);
    if (!takes_font_walk(w)) return;
    if (resolved_font_size(w) < min_font_size) set_font_px(w, min_font_size);
  });
}

void apply_font_size_recursive(QWidget* node, int font_size) {
  if (!node || font_size <= 0) return;
  ui::walk_widgets(node, [font_size](QWidget* w) {
    if (takes_font_walk(w)) set_font_px(w, font_size);
  });
}

QRect snap_rect_to_pixels(const QRectF& rect) {
  return QRect(int(std::round(rect.x())), int(std::round(rect.y())), int(std::round(rect.width())),
               int(std::round(rect.height())));
}

void snap_control_rect_to_pixels(QWidget* control) {
  if (!control) return;
  const QRect snapped = snap_rect_to_pixels(QRectF(control->geometry()));
  if (snapped != control->geometry()) control->setGeometry(snapped);
}

void snap_control_tree_to_pixels(QWidget* node) {
  if (!node) return;
  ui::walk_widgets(node, [](QWidget* w) {
    if (w->isHidden()) return;
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<ui::StyledPanel*>(w) || qobject_cast<scene::ColorRect*>(w))
      snap_control_rect_to_pixels(w);
  });
}

}  // namespace game_layout
