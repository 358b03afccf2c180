#pragma once
// Walks over a widget tree and the layouts a widget holds, shared by the
// passes that scale, fit or floor whole trees.

#include <QList>
#include <functional>

class QLayout;
class QWidget;

namespace ui {

// The root, then each child widget depth first, in child order.
void walk_widgets(QWidget* root, const std::function<void(QWidget*)>& fn);
// A widget's own layout and the layouts nested in it, outermost first.
QList<QLayout*> layouts_of(QWidget* widget);

}  // namespace ui
