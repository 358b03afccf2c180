#include "ui/node_path.h"

#include <QStringList>

namespace ui {

QWidget* child_node(const QWidget* parent, const QString& name) {
  if (!parent) return nullptr;
  return parent->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

QWidget* node_at(const QWidget* root, const QString& path) {
  if (!root) return nullptr;
  QWidget* node = const_cast<QWidget*>(root);
  for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    node = child_node(node, name);
    if (!node) return nullptr;
  }
  return node;
}

QString node_path(const QWidget* root, const QWidget* node) {
  QStringList names;
  for (const QWidget* w = node; w; w = w->parentWidget()) {
    if (w == root) return names.join(QLatin1Char('/'));
    names.prepend(w->objectName());
  }
  return QString();
}

bool is_in_tree(const QWidget* widget) { return widget && widget->window()->isVisible(); }

}  // namespace ui
