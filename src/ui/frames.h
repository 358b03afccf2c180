#pragma once
// Per-frame work on top of the core's deferred calls. A frame is one tick of
// a ~60 Hz timer that runs only while something waits for frames; tests switch
// the timer off and call tick() themselves.

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace ui {

class Frames : public QObject {
  Q_OBJECT
 public:
  static Frames& instance();

  // Runs fn n frames from now (n <= 0: at the end of this frame), unless
  // context is gone by then.
  static void after_frames(QObject* context, int n, std::function<void()> fn);
  // Runs fn with the frame's duration in seconds on every frame while
  // context lives; a widget context is skipped while it is hidden.
  static void each_frame(QObject* context, std::function<void(double)> fn);

  // One frame: the per-frame calls, the due countdowns, then the deferred calls.
  void tick(double delta_seconds);
  // Manual mode: the timer stays off and only tick() advances frames.
  static void set_manual(bool manual);
  static bool manual() { return instance().manual_; }
  // Frames ticked so far.
  qint64 frame_count() const { return frame_count_; }
  // True on every n-th frame. Layers that redraw less often than every frame
  // ask this, so that their redraws fall on the same frames and the window is
  // drawn once for all of them.
  static bool on_beat(int n) { return n <= 1 || instance().frame_count_ % n == 0; }

 private:
  Frames();
  void wake();
  void on_timer();
  bool idle() const { return waits_.isEmpty() && each_.isEmpty(); }

  struct Wait {
    QPointer<QObject> context;
    bool has_context = false;
    int frames_left = 0;
    std::function<void()> fn;
  };
  struct Each {
    QPointer<QObject> context;
    std::function<void(double)> fn;
  };
  QList<Wait> waits_;
  QList<Each> each_;
  QTimer timer_;
  QElapsedTimer clock_;
  bool manual_ = false;
  qint64 frame_count_ = 0;
};

}  // namespace ui
