#include "core/frame_scheduler.h"

FrameScheduler& FrameScheduler::instance() {
  static FrameScheduler scheduler;
  return scheduler;
}

FrameScheduler::FrameScheduler() {
  end_of_frame_.setSingleShot(true);
  end_of_frame_.setInterval(0);
  connect(&end_of_frame_, &QTimer::timeout, this, &FrameScheduler::flush);
}

void FrameScheduler::defer(QObject* context, std::function<void()> fn) {
  FrameScheduler& self = instance();
  self.queue_.append(Call{QPointer<QObject>(context), context != nullptr, std::move(fn)});
  if (!self.end_of_frame_.isActive()) self.end_of_frame_.start();
}

void FrameScheduler::flush() {
  end_of_frame_.stop();
  // Calls queued while flushing run in this flush too, in order.
  while (!queue_.isEmpty()) {
    Call call = queue_.takeFirst();
    if (call.has_context && call.context.isNull()) continue;
    if (call.fn) call.fn();
  }
}
