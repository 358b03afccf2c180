#include "screens/main/content_root.h"

ContentRoot::ContentRoot(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("ContentRoot")); }

void ContentRoot::fill_children() {
  // Placed by hand: a screen's large minimum size must never resize the window.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    child->setGeometry(rect());
}

void ContentRoot::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fill_children();
}
