#pragma once
// A portrait window narrower than the portrait sizes are laid out for draws
// the same arrangement scaled down to its width: every plain or rich label's
// and button's font, every minimum size a screen set (a fixed side as one),
// every gap and margin a screen set on a layout and the room between a
// spaced label's lines, taken by one factor. It notes what it wrote on each
// widget; the undo puts back only values that still read what it wrote, so
// whatever a screen set since is kept, and fitting again after an undo gives
// the same tree.

#include <functional>

class QWidget;

namespace ui::portrait_fit {

// A font of base px at scale, never below min_font (nor raised above base).
int fitted_font_size(int base, double scale, int min_font);

// A layout can keep some of its own values out of the fit: its metadata
// "portrait_fit_keeps" lists them ("sep", "hsep", "vsep", "left", "top",
// "right", "bottom").
//
// Fits the tree under root; widgets keeps_own_size picks keep their own
// size (what is inside them still shrinks). Nothing happens at scale 1 or more.
void apply(QWidget* root, double scale, int min_font, const std::function<bool(const QWidget*)>& keeps_own_size = {});

// Undoes apply under root; cheap until apply first ran.
void undo(QWidget* root);

}  // namespace ui::portrait_fit
