#include "screens/game/refresh_request.h"

#include "core/frame_scheduler.h"
#include "ui/frames.h"

RefreshRequest::RefreshRequest(std::function<void()> refresh, QObject* parent)
    : QObject(parent), refresh_(std::move(refresh)) {}

void RefreshRequest::request() {
  if (pending_) return;
  pending_ = true;
  const auto run = [this] {
    pending_ = false;
    ++runs_;
    running_ = true;
    if (refresh_) refresh_();
    running_ = false;
  };
  // A change made by the refresh itself is drawn on the next frame, so a
  // refresh that touches the state can never keep this frame from ending.
  if (running_)
    ui::Frames::after_frames(this, 1, run);
  else
    FrameScheduler::defer(this, run);
}
