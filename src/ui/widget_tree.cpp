/*
 * Visits child widgets by recursion and nested layouts through a queue, parents before what they
 * hold.
 */
#include "ui/widget_tree.h"

#include <QLayout>
#include <QWidget>

namespace ui {

void walk_widgets(QWidget* root, const std::function<void(QWidget*)>& fn) {
  fn(root);
  // This runs over the live child list, so fn must not add or remove siblings of its widget.
  for (QObject* child : root->children())
    if (auto* w = qobject_cast<QWidget*>(child)) walk_widgets(w, fn);
}

QList<QLayout*> layouts_of(QWidget* widget) {
  QList<QLayout*> out;
  if (!widget->layout()) return out;
  QList<QLayout*> todo{widget->layout()};
  while (!todo.isEmpty()) {
    QLayout* l = todo.takeFirst();
    out.append(l);
    for (int i = 0; i < l->count(); ++i)
      if (QLayout* sub = l->itemAt(i)->layout()) todo.append(sub);
  }
  return out;
}

}  // namespace ui
