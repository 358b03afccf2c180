#include "ui/styled_panel.h"

#include <QChildEvent>
#include <QLayout>
#include <QPainter>

namespace ui {

StyledPanel::StyledPanel(QWidget* parent) : QWidget(parent) {}

StyledPanel::StyledPanel(const StyleBox& box, QWidget* parent) : QWidget(parent) { set_style_box(box); }

void StyledPanel::set_style_box(const StyleBox& box) {
  box_ = box;
  sync_margins();
  update();
}

void StyledPanel::sync_margins() {
  if (layout()) layout()->setContentsMargins(box_.content);
}

void StyledPanel::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  // A layout set after the box still gets the box's margins.
  if (event->added() && qobject_cast<QLayout*>(event->child())) sync_margins();
}

void StyledPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  box_.paint(p, rect());
}

}  // namespace ui
