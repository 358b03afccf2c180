#include "ui/native_mobile_touch_scroll.h"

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

double NativeMobileTouchScroll::drag_delta_y(const QEvent* event) {
  constexpr double none = std::numeric_limits<double>::quiet_NaN();
  if (!event) return none;
  const QPointerEvent* pe = nullptr;
  if (event->type() == QEvent::TouchUpdate) {
    pe = static_cast<const QTouchEvent*>(event);
  } else if (event->type() == QEvent::MouseMove) {
    // Touches that no widget took arrive again as mouse moves from the screen.
    pe = static_cast<const QMouseEvent*>(event);
  }
  if (!pe || !pe->pointingDevice() || pe->pointingDevice()->type() != QInputDevice::DeviceType::TouchScreen ||
      pe->points().isEmpty())
    return none;
  const QEventPoint& point = pe->points().first();
  // Screen coordinates: the widget under the finger moves with the content.
  return point.globalPosition().y() - point.globalLastPosition().y();
}

bool NativeMobileTouchScroll::forward_drag_to_scroll(QEvent* event, QAbstractScrollArea* scroll,
                                                     QObject* suppress_owner, const QString& suppress_meta) {
  const double dy = drag_delta_y(event);
  if (std::isnan(dy)) return false;
  if (!scroll || !scroll->isVisible()) return false;
  QScrollBar* bar = scroll->verticalScrollBar();
  if (!bar) return false;
  if (suppress_owner && !suppress_meta.isEmpty())
    meta::set(suppress_owner, suppress_meta, Platform::instance().ticks_msec() + SUPPRESS_PRESS_MS);
  const int step = static_cast<int>(std::trunc(dy));  // toward zero, whole pixels
  bar->setValue(qBound(0, bar->value() - step, bar->maximum()));
  event->accept();
  return true;
}

bool NativeMobileTouchScroll::should_suppress_press(const QObject* owner, const QString& suppress_meta) {
  if (!owner || suppress_meta.isEmpty()) return false;
  const qint64 until = meta::get(owner, suppress_meta, 0).toLongLong();
  return Platform::instance().ticks_msec() < until;
}

}  // namespace ui
