#include "core/frame_scheduler.h"

#include <QTimer>

FrameScheduler& FrameScheduler::instance() {
  static FrameScheduler scheduler;
  return scheduler;
}

void FrameScheduler::defer(QObject* context, std::function<void()> fn) {
  FrameScheduler& self = instance();
  self.queue_.append(Call{QPointer<QObject>(context), context != nullptr, std::move(fn)});
  self.schedule();
}

void FrameScheduler::schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  // A zero timer fires once the event loop has handled what is queued now,
  // which is the end of the frame for a UI driven by that loop.
  QTimer::singleShot(0, this, [this] { flush(); });
}

void FrameScheduler::flush() {
  scheduled_ = false;
  // Calls queued while flushing run in this flush too, in order.
  while (!queue_.isEmpty()) {
    Call call = queue_.takeFirst();
    if (call.has_context && call.context.isNull()) continue;
    if (call.fn) call.fn();
  }
}
