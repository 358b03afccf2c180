/*
 * Answers the platform questions from Qt and from one borrowed window, which may be missing; each
 * window method therefore has a path for a null window_.
 */
#include "platform/desktop_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

// ticks_msec() reads this timer, so it has to be running before the first call.
DesktopPlatform::DesktopPlatform() { timer_.start(); }

QString DesktopPlatform::os_name() const { return QSysInfo::productType(); }

bool DesktopPlatform::has_feature(const QString& tag) const {
#ifdef HUANTU_EDITOR_BUILD
  if (tag == QLatin1String("editor")) return true;
#endif
  Q_UNUSED(tag);
  return false;
}

QString DesktopPlatform::user_data_dir() const {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QSize DesktopPlatform::window_size() const {
  if (window_) return window_->size();
  return Platform::window_size();
}

Platform::WindowMode DesktopPlatform::window_mode() const {
  // The window itself says whether it is fullscreen, so a change made outside set_window_mode()
  // still shows; exclusive_ only picks which fullscreen name to report.
  if (window_ && window_->isFullScreen()) return exclusive_ ? WindowMode::ExclusiveFullscreen : WindowMode::Fullscreen;
  return WindowMode::Windowed;
}

void DesktopPlatform::set_window_mode(WindowMode mode) {
  // Without a window the request is dropped whole, leaving exclusive_ as it was.
  if (!window_) return;
  exclusive_ = mode == WindowMode::ExclusiveFullscreen;
  if (mode == WindowMode::Windowed)
    window_->showNormal();
  else
    window_->showFullScreen();
}

double DesktopPlatform::screen_dpi() const {
  // Prefers the screen the window is on, so the value can change when the window moves to another
  // monitor.
  const QScreen* screen = window_ && window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->physicalDotsPerInch() : 0.0;
}

bool DesktopPlatform::open_url(const QString& url) {
  if (!allows_url(url)) {
    qWarning("Platform: refusing to open an address that is not on the game's list: %s", qPrintable(url));
    return false;
  }
  return QDesktopServices::openUrl(QUrl(url));
}

void DesktopPlatform::quit() { QCoreApplication::quit(); }
