#pragma once
// What differs between desktop, web, Android and iOS. The game asks only this;
// DesktopPlatform is the real one here, FakePlatform plays every other one.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class Platform {
 public:
  enum class Orientation { SensorLandscape, SensorPortrait, Landscape, Portrait };
  // Exclusive fullscreen takes the display for itself; the game never asks for
  // it, but the player's system may put the window there.
  enum class WindowMode { Windowed, Fullscreen, ExclusiveFullscreen };

  virtual ~Platform() = default;

  // The process-wide platform. A headless desktop stand-in until one is set.
  static Platform& instance();
  // Takes no ownership; pass nullptr to go back to the stand-in.
  static void set_instance(Platform* platform);

  // "Android", "iOS", or the desktop system's name.
  virtual QString os_name() const = 0;
  // Feature tags: "web", "android", "editor".
  virtual bool has_feature(const QString& tag) const = 0;

  // Per-user data directory (saves, codex, settings), without trailing slash.
  virtual QString user_data_dir() const = 0;
  // After every write: the web build syncs its persistent file system.
  virtual void flush_persistent_fs() {}

  // Display.
  virtual QSize window_size() const { return {1600, 900}; }
  virtual WindowMode window_mode() const { return WindowMode::Windowed; }
  virtual void set_window_mode(WindowMode) {}
  virtual Orientation orientation() const { return Orientation::SensorLandscape; }
  virtual void set_orientation(Orientation) {}
  // Safe area in window pixels; the whole window when there are no insets.
  virtual QRect safe_area() const { return QRect(QPoint(0, 0), window_size()); }
  // Dots per inch, 0 when not reported.
  virtual double screen_dpi() const { return 0.0; }

  // Browser bridge (web only; empty elsewhere).
  virtual std::optional<QSize> browser_inner_size() const { return std::nullopt; }
  virtual std::optional<bool> browser_fullscreen() const { return std::nullopt; }
  virtual void browser_request_fullscreen(bool) {}
  // The page's CSS env(safe-area-inset-top) in CSS pixels, read through a
  // probe element; empty when the page gives no number.
  virtual std::optional<double> browser_safe_area_inset_top() const { return std::nullopt; }

  // Opens an address in the system browser when it is allowed (see allows_url).
  virtual bool open_url(const QString& url) = 0;
  virtual void quit() {}

  // Monotonic clock in milliseconds.
  virtual qint64 ticks_msec() const = 0;

  // Addresses the game may open: http or https, and listed in the game's configuration.
  void set_allowed_urls(const QStringList& urls) { allowed_urls_ = urls; }
  const QStringList& allowed_urls() const { return allowed_urls_; }
  bool allows_url(const QString& url) const;

  // Convenience for the rules that only ask the name.
  bool is_android() const { return os_name() == QLatin1String("Android"); }
  bool is_ios() const { return os_name() == QLatin1String("iOS"); }
  bool is_web() const { return has_feature(QStringLiteral("web")); }

 private:
  QStringList allowed_urls_;
};
