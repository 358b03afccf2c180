#pragma once
// The font walkers of the layout pass (a floor that only raises, an exact
// size) and the phone's snap of boxes to whole units. They walk a subtree
// depth first and touch labels and buttons only; rich text keeps the sizes
// its owner wrote into it.

#include <QRect>
#include <QRectF>

class QWidget;

namespace game_layout {

// The font size a label or button shows now (its own, else its theme's); 0
// for anything else.
int resolved_font_size(const QWidget* widget);
// Every plain label and every button at or under node reads at least
// min_font_size; a larger size stays as it is.
void apply_font_floor_recursive(QWidget* node, int min_font_size);
// Every plain label and every button at or under node reads font_size.
void apply_font_size_recursive(QWidget* node, int font_size);

// Position and size each rounded to whole units.
QRect snap_rect_to_pixels(const QRectF& rect);
// A shown button, panel or colour rectangle placed on whole units.
void snap_control_rect_to_pixels(QWidget* control);
// Every control of the subtree, hidden ones' children included.
void snap_control_tree_to_pixels(QWidget* node);

}  // namespace game_layout
