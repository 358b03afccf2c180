#pragma once
// The platform of this machine: a desktop window.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include "platform/platform.h"

class DesktopPlatform : public Platform {
 public:
  DesktopPlatform();

  void set_window(QWidget* window) { window_ = window; }

  QString os_name() const override;
  bool has_feature(const QString& tag) const override;
  QString user_data_dir() const override;

  QSize window_size() const override;
  WindowMode window_mode() const override;
  void set_window_mode(WindowMode mode) override;
  Orientation orientation() const override { return orientation_; }
  // A desktop window has no sensor; the wish is kept so the settings read back.
  void set_orientation(Orientation o) override { orientation_ = o; }
  double screen_dpi() const override;

  bool open_url(const QString& url) override;
  void quit() override;
  qint64 ticks_msec() const override { return timer_.elapsed(); }

 private:
  QPointer<QWidget> window_;
  QElapsedTimer timer_;
  Orientation orientation_ = Orientation::SensorLandscape;
  // Qt shows both fullscreen modes alike; the one asked for is remembered.
  bool exclusive_ = false;
};
