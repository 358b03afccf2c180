/*
 * Runs callbacks on frames, driven by a 16 ms timer or, in manual mode, by direct tick() calls.
 * Adding work calls wake(), which starts the timer if it is stopped; on_timer() measures the
 * elapsed time, ticks, and stops the timer once both lists are empty. Entries whose context has
 * died are dropped during the tick.
 */
#include "ui/frames.h"

#include <QWidget>

#include "core/frame_scheduler.h"

namespace ui {

Frames& Frames::instance() {
  static Frames frames;
  return frames;
}

Frames::Frames() {
  timer_.setInterval(16);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Frames::on_timer);
}

void Frames::after_frames(QObject* context, int n, std::function<void()> fn) {
  if (n <= 0) {
    FrameScheduler::defer(context, std::move(fn));
    return;
  }
  Frames& self = instance();
  // A null context is allowed and means untied. has_context tells that apart from a context that
  // has died, since the QPointer is null in both cases.
  self.waits_.append(Wait{QPointer<QObject>(context), context != nullptr, n, std::move(fn)});
  self.wake();
}

void Frames::each_frame(QObject* context, std::function<void(double)> fn) {
  if (!context) return;  // an untied per-frame call could never end
  Frames& self = instance();
  self.each_.append(Each{QPointer<QObject>(context), std::move(fn)});
  self.wake();
}

void Frames::set_manual(bool manual) {
  Frames& self = instance();
  self.manual_ = manual;
  if (manual)
    self.timer_.stop();
  else
    self.wake();
}

void Frames::wake() {
  if (manual_ || timer_.isActive()) return;
  // Restarting the clock here keeps the idle time out of the first frame's delta.
  clock_.start();
  timer_.start();
}

void Frames::on_timer() {
  const double dt = clock_.isValid() ? clock_.restart() / 1000.0 : timer_.interval() / 1000.0;
  tick(dt);
  if (idle()) timer_.stop();
}

void Frames::tick(double delta_seconds) {
  ++frame_count_;
  // Per-frame calls first; ones added while running start next frame.
  const int each_count = static_cast<int>(each_.size());
  for (int i = 0; i < each_count && i < each_.size(); ++i) {
    Each& e = each_[i];
    if (e.context.isNull()) continue;
    if (auto* w = qobject_cast<QWidget*>(e.context.data()); w && !w->isVisible()) continue;
    auto fn = e.fn;  // the call may add entries and move the list
    fn(delta_seconds);
  }
  each_.removeIf([](const Each& e) { return e.context.isNull(); });

  // Countdowns: take the due ones out before running any of them.
  QList<Wait> due;
  for (auto it = waits_.begin(); it != waits_.end();) {
    if (it->has_context && it->context.isNull()) {
      it = waits_.erase(it);
    } else if (--it->frames_left <= 0) {
      due.append(std::move(*it));
      it = waits_.erase(it);
    } else {
      ++it;
    }
  }
  for (Wait& w : due) {
    // Checked again because a due call that ran just before may have destroyed this context.
    if (w.has_context && w.context.isNull()) continue;
    if (w.fn) w.fn();
  }
  FrameScheduler::instance().flush();
}

}  // namespace ui
