#pragma once
// Scene nodes are widgets named after their node; these find them by path
// ("ContentRoot/SaveModal") the way screens and tests address them.

#include <QString>
#include <QWidget>

namespace ui {

// The direct child widget named name, or nullptr. A scroll container's
// content counts as its direct child (its viewport is skipped).
QWidget* child_node(const QWidget* parent, const QString& name);
// Walks a path of direct children; "" gives root itself.
QWidget* node_at(const QWidget* root, const QString& path);
// The path of node below root, names joined by '/', or "" when not below it.
QString node_path(const QWidget* root, const QWidget* node);
// True when the widget is part of a shown window (the engine's "in the tree").
bool is_in_tree(const QWidget* widget);

template <typename T>
T* node_as(const QWidget* root, const QString& path) {
  return qobject_cast<T*>(node_at(root, path));
}

}  // namespace ui
