#pragma once
// A finger that lands on a button, card or label inside a scroll area still
// scrolls it, and the lift that ends such a drag is not a tap: the drag leaves
// a deadline on an owner, and press handlers ask whether it still lies ahead.

#include <QString>

class QAbstractScrollArea;
class QEvent;
class QObject;

namespace ui {

class NativeMobileTouchScroll {
 public:
  static constexpr int SUPPRESS_PRESS_MS = 250;

  // Scrolls scroll by a touch-screen drag that any widget inside it received
  // and renews owner's deadline under suppress_meta. True when the event was
  // used (it is then accepted; an event filter returns true); everything
  // else (mouse, wheel, presses) is left alone and gives false.
  static bool forward_drag_to_scroll(QEvent* event, QAbstractScrollArea* scroll, QObject* suppress_owner = nullptr,
                                     const QString& suppress_meta = {});
  // True while the owner's deadline under suppress_meta lies ahead.
  static bool should_suppress_press(const QObject* owner, const QString& suppress_meta);

  // The second half of forward_drag_to_scroll, for a drag event whose
  // vertical movement dy is already known.
  static bool scroll_by_drag(QEvent* event, double dy, QAbstractScrollArea* scroll, QObject* suppress_owner,
                             const QString& suppress_meta);

  // A drag that scrolled lets go of the press it started with: a button at
  // watched or above it is released without firing, so lifting the finger
  // after a scroll chooses nothing, however long it rested first.
  static void cancel_press(QObject* watched);

  // The vertical movement of a touch drag since its previous event, or
  // nothing (NaN) when the event is no touch-screen drag.
  static double drag_delta_y(const QEvent* event);
};

}  // namespace ui
