#pragma once
// Calls deferred to the end of the current frame. The run state defers its
// change signal here; the UI adds per-frame work on top of it.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class FrameScheduler : public QObject {
  Q_OBJECT
 public:
  static FrameScheduler& instance();

  // Runs fn once at the end of this frame, unless context is gone by then.
  static void defer(QObject* context, std::function<void()> fn);

  // Runs every deferred call now, including those queued while running.
  void flush();
  int pending() const { return static_cast<int>(queue_.size()); }

 private:
  FrameScheduler();

  struct Call {
    QPointer<QObject> context;
    bool has_context = false;
    std::function<void()> fn;
  };
  QList<Call> queue_;
  // Fires once the event loop has handled what is queued now, which is the
  // end of the frame for a UI driven by that loop; a flush stops it, so a
  // frame flushed by hand leaves nothing behind for the loop.
  QTimer end_of_frame_;
};
