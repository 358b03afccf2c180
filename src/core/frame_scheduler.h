#pragma once
// Calls deferred to the end of the current frame. The run state defers its
// change signal here; the UI adds per-frame work on top of it.

#include <QList>
#include <QObject>
#include <QPointer>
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
  FrameScheduler() = default;
  void schedule();

  struct Call {
    QPointer<QObject> context;
    bool has_context = false;
    std::function<void()> fn;
  };
  QList<Call> queue_;
  bool scheduled_ = false;
};
