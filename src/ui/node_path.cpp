#include "ui/node_path.h"

#include <QAbstractScrollArea>
#include <QStringList>

namespace ui {

namespace {
// A scroll container's content sits in its viewport; the viewport is no node
// of its own, so paths run from the container straight to the content.
bool is_scroll_viewport(const QWidget* w) {
  const auto* scroll = qobject_cast<const QAbstractScrollArea*>(w ? w->parentWidget() : nullptr);
  return scroll && scroll->viewport() == w;
}
}  // namespace

QWidget* child_node(const QWidget* parent, const QString& name) {
  if (!parent) return nullptr;
  if (QWidget* direct = parent->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) return direct;
  if (const auto* scroll = qobject_cast<const QAbstractScrollArea*>(parent))
    return scroll->viewport()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
  return nullptr;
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
    if (!is_scroll_viewport(w)) names.prepend(w->objectName());
  }
  return QString();
}

bool is_in_tree(const QWidget* widget) { return widget && widget->window()->isVisible(); }

}  // namespace ui
