#pragma once
// Pointer and window helpers for the screen tests (header only: the shared
// test library links the core, these need the GUI).

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "core/frame_scheduler.h"
#include "platform/fake_platform.h"

namespace test_support {

// The pointer enters / leaves a widget.
inline void hover(QWidget* w) {
  QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
  QCoreApplication::sendEvent(w, &e);
}
inline void unhover(QWidget* w) {
  QEvent e(QEvent::Leave);
  QCoreApplication::sendEvent(w, &e);
}

// What a widget draws, in one format so that two drawings compare pixel by pixel.
inline QImage picture_of(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Shows a screen at a window size the fake platform reports too, then drains
// the end-of-frame calls. A hidden widget takes its size only when shown.
inline void size_to(FakePlatform& platform, QWidget& w, int width, int height) {
  platform.set_window_size({width, height});
  w.resize(width, height);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  FrameScheduler::instance().flush();
}

}  // namespace test_support
