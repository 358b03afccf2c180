#pragma once
// Plays any platform on this machine: tests switch it on, and so does the
// developer switch --platform=... for screenshots.

#include <QElapsedTimer>
#include <QSet>
#include <QStringList>

#include "platform/platform.h"

class FakePlatform : public Platform {
 public:
  enum class Kind { Desktop, AndroidPhone, AndroidTablet, IOS, Web };

  explicit FakePlatform(Kind kind = Kind::Desktop, QSize window = {1600, 900});

  // Parses "android-phone", "android-tablet", "ios", each with an optional
  // ":WxH" display size (held upright gives a portrait phone), and "web:WxH";
  // false when unknown or the size is not one.
  static bool parse_kind(const QString& text, Kind* kind, QSize* window);
  // "WxH", both sides positive.
  static bool parse_size(const QString& text, QSize* size);

  Kind kind() const { return kind_; }

  QString os_name() const override;
  bool has_feature(const QString& tag) const override;
  QString user_data_dir() const override;
  void flush_persistent_fs() override { ++flush_count; }

  QSize window_size() const override { return window_; }
  WindowMode window_mode() const override { return mode_; }
  void set_window_mode(WindowMode mode) override { mode_ = mode; }
  Orientation orientation() const override { return orientation_; }
  void set_orientation(Orientation o) override { orientation_ = o; }
  QRect safe_area() const override;
  double screen_dpi() const override { return dpi; }

  std::optional<QSize> browser_inner_size() const override;
  std::optional<bool> browser_fullscreen() const override;
  void browser_request_fullscreen(bool on) override { browser_fullscreen_on = on; }
  std::optional<double> browser_safe_area_inset_top() const override;

  bool open_url(const QString& url) override;
  // Counts the call; the developer switch, which runs the real program,
  // also ends it.
  void quit() override;
  qint64 ticks_msec() const override;

  // Knobs for tests.
  void set_window_size(QSize size) { window_ = size; }
  void set_data_dir(const QString& dir) { data_dir_ = dir; }
  void set_features(const QSet<QString>& features) { features_ = features; }
  void advance_clock(qint64 ms) { clock_offset_ += ms; }
  void set_manual_clock(bool manual) { manual_clock_ = manual; }

  double dpi = 0.0;
  QRect safe_area_override;  // empty: whole window
  std::optional<QSize> browser_inner;
  bool browser_fullscreen_on = false;
  std::optional<double> browser_safe_top;  // what the page's probe reads (web only)
  QStringList opened_urls;
  int flush_count = 0;
  int quit_count = 0;
  bool quits_application = false;

 private:
  Kind kind_;
  QSize window_;
  WindowMode mode_ = WindowMode::Windowed;
  Orientation orientation_ = Orientation::SensorLandscape;
  QSet<QString> features_;
  QString data_dir_;
  QElapsedTimer timer_;
  bool manual_clock_ = false;
  qint64 clock_offset_ = 0;
};
