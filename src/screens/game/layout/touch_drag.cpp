/*
 * Being connected is recorded as a dynamic property on the element itself, so the forwarder keeps
 * no list to tidy when elements are deleted. Connecting sets that mark and installs the filter;
 * the filter then offers presses, moves, releases and touches to the handler and lets other events
 * through untouched.
 */
#include "screens/game/layout/touch_drag.h"

#include <QEvent>
#include <QWidget>

#include "ui/native_mobile_touch_scroll.h"

// The mark includes the name, so forwarders with different names can both connect one element,
// while two sharing a name would each take the other's elements as already connected.
TouchDragForwarder::TouchDragForwarder(const QString& name, QObject* parent, Handler handler)
    : QObject(parent), mark_(QByteArrayLiteral("touch_drag_forwarder_") + name.toLatin1()), handler_(std::move(handler)) {
  setObjectName(name);
}

bool TouchDragForwarder::is_connected(const QObject* element) const {
  return element && element->property(mark_.constData()).toBool();
}

void TouchDragForwarder::connect_to(QWidget* element) {
  if (!element || element->testAttribute(Qt::WA_TransparentForMouseEvents) || is_connected(element)) return;
  element->setProperty(mark_.constData(), true);
  element->installEventFilter(this);
}

void TouchDragForwarder::connect_tree(QWidget* node) {
  if (!node) return;
  connect_to(node);
  for (QObject* child : node->children())
    if (child->isWidgetType()) connect_tree(static_cast<QWidget*>(child));
}

bool TouchDragForwarder::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      break;
    default:
      return false;
  }
  if (!handler_ || !handler_(watched, event)) return false;
  // The finger that scrolled lifts off nothing: a button it went down on
  // lets go without firing, however long the finger rests before it lifts.
  ui::NativeMobileTouchScroll::cancel_press(watched);
  return true;
}
