/*
 * Turns touch-screen drags into scrolling and keeps the lift after a drag from counting as a tap.
 * forward_drag_to_scroll() needs the presses as well as the moves: it derives the vertical
 * movement from the last position noted on the scroll area and hands it to scroll_by_drag(). That
 * moves the bar and stores a deadline on the owner, which should_suppress_press() reads later.
 */
#include "ui/native_mobile_touch_scroll.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTouchEvent>
#include <cmath>
#include <limits>

#include "platform/platform.h"
#include "ui/meta.h"

namespace ui {

namespace {

const char* kLastY = "native_mobile_touch_last_y";

// A touch-screen pointer event and its first point, else nullptr.
const QEventPoint* touch_point(const QEvent* event, bool* is_press, bool* is_move) {
  *is_press = *is_move = false;
  if (!event) return nullptr;
  const QPointerEvent* pe = nullptr;
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::MouseButtonPress:
      *is_press = true;
      pe = static_cast<const QPointerEvent*>(event);
      break;
    case QEvent::TouchUpdate:
    case QEvent::MouseMove:
      // Touches no widget took arrive again as mouse events from the screen.
      *is_move = true;
      pe = static_cast<const QPointerEvent*>(event);
      break;
    default:
      return nullptr;
  }
  // A real mouse sends the same event types, so the device type decides.
  if (!pe->pointingDevice() || pe->pointingDevice()->type() != QInputDevice::DeviceType::TouchScreen ||
      pe->points().isEmpty())
    return nullptr;
  // The point belongs to the event, so the pointer is valid only while the event lives.
  return &pe->points().first();
}

}  // namespace

double NativeMobileTouchScroll::drag_delta_y(const QEvent* event) {
  bool press = false, move = false;
  const QEventPoint* point = touch_point(event, &press, &move);
  if (!point || !move) return std::numeric_limits<double>::quiet_NaN();
  return point->globalPosition().y() - point->globalLastPosition().y();
}

bool NativeMobileTouchScroll::forward_drag_to_scroll(QEvent* event, QAbstractScrollArea* scroll,
                                                     QObject* suppress_owner, const QString& suppress_meta) {
  bool press = false, move = false;
  const QEventPoint* point = touch_point(event, &press, &move);
  if (!point || !scroll) return false;
  // Screen coordinates: the widget under the finger moves with the content.
  // Synthesised mouse moves carry no previous position, so the last one seen
  // is kept on the scroll area.
  const double y = point->globalPosition().y();
  if (press) {
    // Without this starting point, the first move would be measured from where the previous drag
    // ended.
    meta::set(scroll, QString::fromLatin1(kLastY), y);
    return false;
  }
  const QVariant last = meta::get(scroll, QString::fromLatin1(kLastY));
  // The fallback gives no NaN here, because a press has already returned above.
  const double dy = last.isValid() ? y - last.toDouble() : drag_delta_y(event);
  meta::set(scroll, QString::fromLatin1(kLastY), y);
  return scroll_by_drag(event, dy, scroll, suppress_owner, suppress_meta);
}

bool NativeMobileTouchScroll::scroll_by_drag(QEvent* event, double dy, QAbstractScrollArea* scroll,
                                             QObject* suppress_owner, const QString& suppress_meta) {
  if (!scroll || !scroll->isVisible()) return false;
  QScrollBar* bar = scroll->verticalScrollBar();
  if (!bar) return false;
  if (suppress_owner && !suppress_meta.isEmpty())
    meta::set(suppress_owner, suppress_meta, Platform::instance().ticks_msec() + SUPPRESS_PRESS_MS);
  // A finger moving down 12.7 gives a step of 12, so a bar at 100 goes to 88 and the content
  // follows the finger.
  const int step = static_cast<int>(std::trunc(dy));  // toward zero, whole pixels
  bar->setValue(qBound(0, bar->value() - step, bar->maximum()));
  event->accept();
  return true;
}

void NativeMobileTouchScroll::cancel_press(QObject* watched) {
  // The event may have reached a label inside the button, so the parents are checked as well.
  for (QObject* o = watched; o; o = o->parent()) {
    if (!o->isWidgetType()) break;
    if (auto* button = qobject_cast<QAbstractButton*>(o); button && button->isDown()) button->setDown(false);
  }
}

bool NativeMobileTouchScroll::should_suppress_press(const QObject* owner, const QString& suppress_meta) {
  if (!owner || suppress_meta.isEmpty()) return false;
  const qint64 until = meta::get(owner, suppress_meta, 0).toLongLong();
  // A drag at tick 1000 sets the deadline to 1250: a press at 1249 is suppressed, one at 1250 is
  // not.
  return Platform::instance().ticks_msec() < until;
}

}  // namespace ui
