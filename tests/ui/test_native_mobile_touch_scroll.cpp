// Touch-drag scrolling and the 250 ms press suppression, on the fake clock.

#include <QLabel>
#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "platform/fake_platform.h"
#include "ui/native_mobile_touch_scroll.h"

using ui::NativeMobileTouchScroll;

namespace {
// Sends touch sequences to a real scroll area and checks two effects of a drag: the scroll bar
// moves against the finger, and presses are suppressed for a while afterwards. An event filter on
// the row passes each event to forward_drag_to_scroll(), which scrolls and notes the time for an
// owner and this key; should_suppress_press() reads it back with the same pair. The clock is
// manual, so time passes only where a test advances it.
const char* kKey = "event_scroll_touch_drag_suppress_until_ms";

// Hands every event of the watched widgets to the kit, as a screen does.
class Forwarder : public QObject {
 public:
  // Keeps plain pointers and owns nothing; the scroll area and the owner belong to the test
  // window.
  Forwarder(QScrollArea* scroll, QObject* owner, QString key) : scroll_(scroll), owner_(owner), key_(key) {}
  // Counts the events the kit took for itself, which tells a test how many parts of a gesture were
  // treated as a drag.
  int used = 0;
  int seen_wheel_handled = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (NativeMobileTouchScroll::forward_drag_to_scroll(event, scroll_, owner_, key_)) {
      ++used;
      // Returning true ends the event here, so the row does not see a move that has already
      // scrolled the area. Everything else goes on as usual.
      return true;
    }
    return false;
  }

 private:
  QScrollArea* scroll_;
  QObject* owner_;
  QString key_;
};
}  // namespace

class TestNativeMobileTouchScroll : public QObject {
  Q_OBJECT
  FakePlatform platform_{FakePlatform::Kind::AndroidPhone, {1080, 2400}};
  // The touch device is made once for all tests. The widgets below are built anew for each one, so
  // neither a scroll position nor a suppression noted for an owner carries over.
  QPointingDevice* touch_ = nullptr;
  QWidget* window_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* row_ = nullptr;
  QWidget* owner_ = nullptr;
  Forwarder* forwarder_ = nullptr;

  // A drag through the y positions given, in the visible area's coordinates.
  void drag(const QList<int>& ys) {
    // The positions are given in the visible area but sent to the window, so the start is
    // converted once and the moves are added as distances from the first y.
    const QPoint start = scroll_->viewport()->mapTo(window_, QPoint(40, ys.first()));
    // Each of these statements sends its own event: the temporary sequence delivers its points
    // when it is destroyed at the end of the statement.
    QTest::touchEvent(window_, touch_).press(0, start, window_);
    for (int i = 1; i < ys.size(); ++i)
      QTest::touchEvent(window_, touch_).move(0, start + QPoint(0, ys[i] - ys.first()), window_);
    QTest::touchEvent(window_, touch_).release(0, start + QPoint(0, ys.last() - ys.first()), window_);
  }

 private Q_SLOTS:
  void initTestCase() { touch_ = QTest::createTouchDevice(); }

  void init() {
    // With the real clock, the checks one millisecond before and exactly at the limit would depend
    // on how fast the machine runs.
    platform_.set_manual_clock(true);
    Platform::set_instance(&platform_);
    window_ = new QWidget;
    window_->resize(300, 300);
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(window_);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    row_ = new QLabel(QStringLiteral("一行"));
    // Without this attribute Qt does not deliver touch events to the label, and the filter would
    // have none to forward.
    row_->setAttribute(Qt::WA_AcceptTouchEvents);
    // Far taller than the 300 pixel window, so there is a long way to scroll in both directions
    // from the starting value.
    row_->setMinimumHeight(2000);
    col->addWidget(row_);
    scroll_->setWidget(content);
    scroll_->setWidgetResizable(true);
    layout->addWidget(scroll_);
    owner_ = new QWidget(window_);
    owner_->hide();
    forwarder_ = new Forwarder(scroll_, owner_, kKey);
    // The filter sits on the row because that is the widget under the finger and so the one that
    // receives the touch.
    row_->installEventFilter(forwarder_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    // Set only after the window is exposed: the scroll bar gets its range from the layout, and an
    // earlier value would be cut to the range it had then.
    scroll_->verticalScrollBar()->setValue(500);
  }
  void cleanup() {
    // Takes the scroll area, the row and the owner with it as children. The forwarder has no
    // parent, so it needs a delete of its own.
    delete window_;
    delete forwarder_;
    Platform::set_instance(nullptr);
  }

  void finger_up_scrolls_down_and_renews_the_window() {
    drag({200, 150, 100});
    // Two moves of 50 pixels each are used; the press and the release pass through. The finger
    // goes up by 100 in total, so the value rises from 500 to 600.
    QCOMPARE(forwarder_->used, 2);
    QCOMPARE(scroll_->verticalScrollBar()->value(), 600);
    QVERIFY(NativeMobileTouchScroll::should_suppress_press(owner_, kKey));
    platform_.advance_clock(249);
    QVERIFY(NativeMobileTouchScroll::should_suppress_press(owner_, kKey));
    // The limit itself is already outside: at 249 ms a press is still suppressed, at 250 ms it
    // counts again.
    platform_.advance_clock(1);
    QVERIFY(!NativeMobileTouchScroll::should_suppress_press(owner_, kKey));
    // Another key of the same owner keeps its own window.
    QVERIFY(!NativeMobileTouchScroll::should_suppress_press(owner_, "governance_scroll_touch_drag_suppress_until_ms"));
    // Without an owner there is nowhere to look up a time, so the press is let through.
    QVERIFY(!NativeMobileTouchScroll::should_suppress_press(nullptr, kKey));
    QVERIFY(!NativeMobileTouchScroll::should_suppress_press(owner_, ""));
  }

  void the_window_runs_from_the_last_drag_event() {
    const QPoint start = scroll_->viewport()->mapTo(window_, QPoint(40, 100));
    QTest::touchEvent(window_, touch_).press(0, start, window_);
    QTest::touchEvent(window_, touch_).move(0, start + QPoint(0, 30), window_);
    // The second move comes 200 ms after the first and starts the 250 ms again. The check at 249
    // ms after it is 449 ms after the first move, which would be long past without the renewal.
    platform_.advance_clock(200);
    QTest::touchEvent(window_, touch_).move(0, start + QPoint(0, 60), window_);
    QTest::touchEvent(window_, touch_).release(0, start + QPoint(0, 60), window_);
    QCOMPARE(scroll_->verticalScrollBar()->value(), 440);  // finger down: content down
    platform_.advance_clock(249);
    QVERIFY(NativeMobileTouchScroll::should_suppress_press(owner_, kKey));
    platform_.advance_clock(1);
    QVERIFY(!NativeMobileTouchScroll::should_suppress_press(owner_, kKey));
  }

  void scrolling_stops_at_both_ends() {
    scroll_->verticalScrollBar()->setValue(20);
    drag({100, 200});
    QCOMPARE(scroll_->verticalScrollBar()->value(), 0);
    // The bar had 20 to give and the finger moved 100, so the value stops at 0. The gesture is
    // still a drag, and lifting the finger must not press what lies under it.
    QVERIFY(NativeMobileTouchScroll::should_suppress_press(owner_, kKey));
    const int end = scroll_->verticalScrollBar()->maximum();
    scroll_->verticalScrollBar()->setValue(end - 10);
    drag({250, 50});
    QCOMPARE(scroll_->verticalScrollBar()->value(), end);
  }

  void sub_pixel_moves_are_cut_toward_zero_but_renew() {
    QTouchEvent move(QEvent::TouchUpdate, touch_);
    QVERIFY(NativeMobileTouchScroll::scroll_by_drag(&move, 0.6, scroll_, owner_, kKey));
    QVERIFY(move.isAccepted());
    // The 0.6 is cut to 0, so the value stays at 500, where rounding would have given 499. The
    // event is still accepted and starts the suppression.
    QCOMPARE(scroll_->verticalScrollBar()->value(), 500);
    QVERIFY(NativeMobileTouchScroll::should_suppress_press(owner_, kKey));
  }

  void hidden_areas_mouse_and_wheel_are_left_alone() {
    QTouchEvent move(QEvent::TouchUpdate, touch_);
    scroll_->hide();
    QVERIFY(!NativeMobileTouchScroll::scroll_by_drag(&move, 30, scroll_, owner_, kKey));
    QVERIFY(!NativeMobileTouchScroll::should_suppress_press(owner_, kKey));  // the next tap counts
    scroll_->show();
    // The area is visible again here, so the missing scroll area alone is what makes this call
    // refuse the event.
    QVERIFY(!NativeMobileTouchScroll::scroll_by_drag(&move, 30, nullptr, owner_, kKey));

    // A move with the left button held looks like a drag, but only touch events are taken; the
    // mouse stays with the widget's own handling.
    QMouseEvent mouse(QEvent::MouseMove, QPointF(5, 50), QPointF(5, 50), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!NativeMobileTouchScroll::forward_drag_to_scroll(&mouse, scroll_, owner_, kKey));
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Qt events start out accepted, so the flag is cleared first. The check below then shows that
    // the kit did not accept the wheel event, which leaves it free for the scroll area.
    wheel.setAccepted(false);
    QVERIFY(!NativeMobileTouchScroll::forward_drag_to_scroll(&wheel, scroll_, owner_, kKey));
    QVERIFY(!wheel.isAccepted());
    QCOMPARE(scroll_->verticalScrollBar()->value(), 500);
    QVERIFY(!NativeMobileTouchScroll::should_suppress_press(owner_, kKey));
  }
};

QTEST_MAIN(TestNativeMobileTouchScroll)
#include "test_native_mobile_touch_scroll.moc"
