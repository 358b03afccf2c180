#include "ui/styled_panel.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

namespace ui {

StyledPanel::StyledPanel(QWidget* parent) : QWidget(parent) {}

StyledPanel::StyledPanel(const StyleBox& box, QWidget* parent) : QWidget(parent) { set_style_box(box); }

void StyledPanel::set_style_box(const StyleBox& box) {
  box_ = box;
  sync_margins();
  // New margins change the size a parent's layout asks of the panel.
  if (synced_) updateGeometry();
  update();
}

void StyledPanel::sync_margins() {
  synced_ = layout();
  if (synced_) synced_->setContentsMargins(box_.content);
}

void StyledPanel::adopt_layout() {
  if (!layout() || layout() == synced_) return;
  sync_margins();
  updateGeometry();  // the parent's layout must learn the new size
}

bool StyledPanel::event(QEvent* event) {
  // A layout set after the box gets the box's margins once; later changes
  // (the landscape scaler's) are left alone until the box changes.
  if (event->type() == QEvent::LayoutRequest) adopt_layout();
  return QWidget::event(event);
}

void StyledPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  box_.paint(p, rect());
  if (draw_hook_) draw_hook_(p, rect());
}

}  // namespace ui
