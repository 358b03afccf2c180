// The phone's presses while reading (a tap moves on, a press on the excerpt
// goes back, a drag scrolls the text) and the finger drags handed from every
// element of a column to the column that scrolls.

#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTouchEvent>

#include "screens/game/game_screen.h"
#include "screens/game/views/choice_list_view.h"
#include "screens/game/views/event_view.h"
#include "screens/game/views/mobile_info_panel_view.h"
#include "screens/game/views/month_overview_view.h"
#include "screens/game/views/situation_pane_view.h"
#include "ui/native_mobile_touch_scroll.h"

using ui::NativeMobileTouchScroll;

namespace {

// Sorts touch events into down, move and up, and uses them for reading taps and for scrolling
// columns. While a portrait phone is in the "reading" phase, a down records where the press began,
// a move marks it as a drag and scrolls the text, and an up decides whether it was a tap that
// moves the story on. That press record lives in `reading` and is shared by the handlers, so a
// move seen by another element can still cancel a tap. Outside that phase the handlers pass the
// event to the scroll area of their column, together with a suppress key.
enum class Touch { None, Down, Move, Up };

// What a touch-screen event does: a finger going down, moving, lifting.
// Mouse input from a mouse is none of these.
Touch touch_kind(const QEvent* event) {
  if (!event) return Touch::None;
  switch (event->type()) {
    case QEvent::TouchBegin:
      return Touch::Down;
    case QEvent::TouchUpdate:
      return Touch::Move;
    case QEvent::TouchEnd:
      return Touch::Up;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
      // The cast holds because the case labels above admit mouse event types alone. Qt also makes
      // mouse events out of touches, and those carry the touch screen as their device, so they
      // count as touches here.
      const auto* me = static_cast<const QMouseEvent*>(event);
      if (!me->pointingDevice() || me->pointingDevice()->type() != QInputDevice::DeviceType::TouchScreen)
        return Touch::None;
      return event->type() == QEvent::MouseButtonPress ? Touch::Down
             : event->type() == QEvent::MouseMove      ? Touch::Move
                                                       : Touch::Up;
    }
    default:
      return Touch::None;
  }
}

// Call this only with a touch or mouse event, such as one touch_kind has sorted as Down or Up,
// since the cast is not checked. The first point alone counts, in window coordinates like
// window_rect; an event without points gives (0, 0).
QPointF touch_position(const QEvent* event) {
  const auto* pe = static_cast<const QPointerEvent*>(event);
  return pe->points().isEmpty() ? QPointF() : pe->points().first().scenePosition();
}

// The widget's rectangle in its window's coordinates.
QRectF window_rect(const QWidget* w) {
  // window() returns the widget itself when it has no parent window, so mapTo is given a valid
  // target in that case too.
  const QWidget* top = w->window();
  return QRectF(QPointF(w->mapTo(top, QPoint(0, 0))), QSizeF(w->size()));
}

}  // namespace

// --- the three routes of a press while reading -------------------------------------------

bool GameScreen::_is_mobile_narrative_touch_position(const QPointF& position) const {
  // `position` must be in window coordinates. A missing or hidden text area contains nothing.
  const ReadingNarrativeScroll* scroll = reading.mobile_narrative_scroll;
  return scroll && scroll->isVisible() && window_rect(scroll).contains(position);
}

// A pure question that leaves the press state alone. It covers the whole visible event column,
// text area included, as long as the text has no scrollbar.
bool GameScreen::_is_fullscreen_mobile_reading_tap(const QEvent* event) const {
  if (!_is_mobile_portrait() || mobile_event_phase != QLatin1String("reading")) return false;
  const EventView* column = scene_.event_scroll;
  if (!column || !column->isVisible()) return false;
  // An empty optional means there is no press to place, so it has to be tested before the position
  // is read.
  const std::optional<QPointF> at = _get_primary_press_position(event);
  if (!at || !window_rect(column).contains(*at)) return false;
  // A press on a text area that scrolls is left to the reading elements.
  return !(_mobile_narrative_has_scrollbar() && _is_mobile_narrative_touch_position(*at));
}

// The counterpart for the "choice" phase: the press must land on the visible excerpt. No scrollbar
// exception applies here.
bool GameScreen::_is_mobile_choice_narrative_tap(const QEvent* event) const {
  if (!_is_mobile_portrait() || mobile_event_phase != QLatin1String("choice")) return false;
  const QWidget* excerpt = reading.mobile_choice_narrative_container;
  if (!excerpt || !excerpt->isVisible()) return false;
  const std::optional<QPointF> at = _get_primary_press_position(event);
  return at && window_rect(excerpt).contains(*at);
}

// Keeps one press across several calls. Down and up answer false even when they were used; a move
// answers whatever the scroll forwarder answers.
bool GameScreen::_handle_mobile_reading_tap_event(QEvent* event) {
  ReadingModeState& r = reading;
  switch (touch_kind(event)) {
    case Touch::Move:
      // Set by a move of any length, and also when no press is active; the next down clears it
      // again.
      r._mobile_reading_press_moved = true;
      return NativeMobileTouchScroll::forward_drag_to_scroll(event, r.mobile_narrative_scroll, this,
                                                             QString::fromLatin1(EVENT_SCROLL_SUPPRESS_KEY));
    case Touch::Down: {
      const QPointF at = touch_position(event);
      // All four fields are written on each down, so nothing left from an earlier press can
      // influence this one.
      r._mobile_reading_press_active = true;
      r._mobile_reading_press_moved = false;
      r._mobile_reading_press_position = at;
      // Taken where the finger lands, because it may have left the text area by the time it lifts.
      r._mobile_reading_press_in_narrative_area = _is_mobile_narrative_touch_position(at);
      // Where the finger went down, so the first movement scrolls by its own distance.
      NativeMobileTouchScroll::forward_drag_to_scroll(event, r.mobile_narrative_scroll);
      return false;
    }
    case Touch::Up: {
      // Judged before the fields below are cleared, since it reads them.
      const bool tap = reading_layout::is_tap(r._mobile_reading_press_active, r._mobile_reading_press_moved,
                                              r._mobile_reading_press_position, touch_position(event));
      const bool in_narrative = r._mobile_reading_press_in_narrative_area;
      // The press is over before the tap is acted on, so whatever the continue step sets off finds
      // no active press. The area flag survives in the local copy.
      r._mobile_reading_press_active = false;
      r._mobile_reading_press_moved = false;
      r._mobile_reading_press_in_narrative_area = false;
      if (tap) _try_continue_from_mobile_reading_tap(in_narrative);
      return false;
    }
    case Touch::None:
      return false;
  }
  return false;
}

bool GameScreen::_on_mobile_reading_card_gui_input(QEvent* event) {
  if (!_is_mobile_portrait() || mobile_event_phase != QLatin1String("reading")) return false;
  return _handle_mobile_reading_tap_event(event);
}

// Unlike the card, this area still scrolls outside the reading phase: the event then goes the way
// of a drag on the background.
bool GameScreen::_on_mobile_event_reading_area_gui_input(QEvent* event) {
  if (!_is_mobile_portrait() || mobile_event_phase != QLatin1String("reading")) return _on_background_touch_drag(event);
  return _handle_mobile_reading_tap_event(event);
}

// Downs and ups are refused, so this route never starts or ends a press. During reading the move
// goes through the tap handler, which marks the press as a drag and scrolls the text area rather
// than the outer column.
bool GameScreen::_on_narrative_text_touch_drag(QEvent* event) {
  if (touch_kind(event) != Touch::Move) return false;
  if (_is_mobile_portrait() && mobile_event_phase == QLatin1String("reading")) return _handle_mobile_reading_tap_event(event);
  return _on_event_scroll_touch_drag(event);
}

// Acts on the press itself, without waiting for the finger to lift. The event is accepted and true
// returned only when the phase has been sent back to reading.
bool GameScreen::_on_mobile_choice_narrative_gui_input(QEvent* event) {
  if (!_is_mobile_portrait() || mobile_event_phase != QLatin1String("choice") || !_is_primary_press_event(event))
    return false;
  _return_to_mobile_event_reading();
  event->accept();
  return true;
}

// --- drag forwarding ---------------------------------------------------------------------

bool GameScreen::_on_event_scroll_touch_drag(QEvent* event) {
  // A drag during a press on the reading column is no tap, wherever it scrolls.
  if (touch_kind(event) == Touch::Move && reading._mobile_reading_press_active) reading._mobile_reading_press_moved = true;
  // The narrative text area scrolls under this same suppress key, while the other columns below
  // have a key of their own.
  return NativeMobileTouchScroll::forward_drag_to_scroll(event, scene_.event_scroll, this,
                                                         QString::fromLatin1(EVENT_SCROLL_SUPPRESS_KEY));
}

// This and the next three forwarders differ in scroll area and key alone, and leave the reading
// press untouched.
bool GameScreen::_on_governance_scroll_touch_drag(QEvent* event) {
  return NativeMobileTouchScroll::forward_drag_to_scroll(event, scene_.governance_scroll, this,
                                                         QString::fromLatin1(GOVERNANCE_SCROLL_SUPPRESS_KEY));
}

bool GameScreen::_on_items_scroll_touch_drag(QEvent* event) {
  return NativeMobileTouchScroll::forward_drag_to_scroll(event, scene_.items_scroll, this,
                                                         QString::fromLatin1(ITEMS_SCROLL_SUPPRESS_KEY));
}

bool GameScreen::_on_jushi_scroll_touch_drag(QEvent* event) {
  return NativeMobileTouchScroll::forward_drag_to_scroll(event, scene_.jushi_scroll, this,
                                                         QString::fromLatin1(JUSHI_SCROLL_SUPPRESS_KEY));
}

bool GameScreen::_on_mobile_info_scroll_touch_drag(QEvent* event) {
  return NativeMobileTouchScroll::forward_drag_to_scroll(event, scene_.mobile_info_scroll, this,
                                                         QString::fromLatin1(MOBILE_INFO_SCROLL_SUPPRESS_KEY));
}

// The background has no scroll area of its own, so the first match takes the drag: the visible
// narrative text during portrait reading, then a visible governance column, then the event column.
bool GameScreen::_on_background_touch_drag(QEvent* event) {
  ReadingNarrativeScroll* narrative = reading.mobile_narrative_scroll;
  if (_is_mobile_portrait() && mobile_event_phase == QLatin1String("reading") && narrative && narrative->isVisible())
    return NativeMobileTouchScroll::forward_drag_to_scroll(event, narrative, this,
                                                           QString::fromLatin1(EVENT_SCROLL_SUPPRESS_KEY));
  if (scene_.governance_scroll && scene_.governance_scroll->isVisible()) return _on_governance_scroll_touch_drag(event);
  return _on_event_scroll_touch_drag(event);
}

void GameScreen::_connect_scroll_drag_forwarders_recursive(QWidget* node, TouchDragForwarder* handler) {
  // Without a handler nothing is connected. `node` is passed on unchecked.
  if (handler) handler->connect_tree(node);
}

void GameScreen::_connect_item_scroll_drag_forwarders() {
  _connect_scroll_drag_forwarders_recursive(scene_.items_info_container, touch_drag.items);
}

void GameScreen::_connect_jushi_scroll_drag_forwarders() {
  _connect_scroll_drag_forwarders_recursive(scene_.jushi_vbox, touch_drag.jushi);
}
