#pragma once
// One refresh however often it is asked for: the first request of a frame
// defers the refresh to the end of the frame, later ones in the same frame
// join it. The run state announces every change, several times in one press;
// the views redraw once.

#include <QObject>
#include <functional>

class RefreshRequest : public QObject {
  Q_OBJECT
 public:
  explicit RefreshRequest(std::function<void()> refresh, QObject* parent = nullptr);

  void request();
  bool pending() const { return pending_; }
  // Refreshes run so far.
  int runs() const { return runs_; }

 private:
  std::function<void()> refresh_;
  bool pending_ = false;
  bool running_ = false;
  int runs_ = 0;
};
