/*
 * Simulates a platform from plain stored values: the constructor picks the feature tags for a
 * kind, setters and public fields change the answers, and calls such as open_url() and quit() are
 * recorded for later inspection. The browser answers depend on the kind, while has_feature()
 * depends on the tag set alone, so replacing the tags does not change the kind.
 */
#include "platform/fake_platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

FakePlatform::FakePlatform(Kind kind, QSize window) : kind_(kind), window_(window) {
  timer_.start();
  switch (kind) {
    case Kind::AndroidPhone:
    case Kind::AndroidTablet:
      features_ = {QStringLiteral("android")};
      break;
    case Kind::Web:
      features_ = {QStringLiteral("web")};
      break;
    default:
      break;
  }
}

bool FakePlatform::parse_size(const QString& text, QSize* size) {
  const QStringList parts = text.split(QLatin1Char('x'));
  if (parts.size() != 2) return false;
  bool ok_w = false, ok_h = false;
  const int w = parts[0].toInt(&ok_w);
  const int h = parts[1].toInt(&ok_h);
  // The size is written only after both sides pass, so a caller's default survives a failure.
  // "800x600" gives 800 by 600; "800", "0x600" and "800x600x2" are refused.
  if (!ok_w || !ok_h || w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  *size = {w, h};
  return true;
}

bool FakePlatform::parse_kind(const QString& text, Kind* kind, QSize* window) {
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  const QString name = colon < 0 ? text : text.left(colon);
  struct Known {
    const char* name;
    Kind kind;
    QSize window;  // empty: the size must be given
  };
  static const Known known[] = {{"android-phone", Kind::AndroidPhone, {2400, 1080}},
                                {"android-tablet", Kind::AndroidTablet, {2560, 1600}},
                                {"ios", Kind::IOS, {2532, 1170}},
                                {"web", Kind::Web, {}}};
  for (const Known& k : known) {
    if (name != QLatin1String(k.name)) continue;
    QSize size = k.window;
    // The text after the colon replaces the default size: "ios:1170x2532" turns the phone upright.
    // A bare "ios:" fails, because an empty size does not parse.
    if (colon >= 0 && !parse_size(text.mid(colon + 1), &size)) return false;
    // Catches "web" without a size, whose table entry is empty. The outputs are still untouched
    // here.
    if (size.isEmpty()) return false;
    *kind = k.kind;
    *window = size;
    return true;
  }
  return false;
}

QString FakePlatform::os_name() const {
  switch (kind_) {
    case Kind::AndroidPhone:
    case Kind::AndroidTablet:
      return QStringLiteral("Android");
    case Kind::IOS:
      return QStringLiteral("iOS");
    case Kind::Web:
      return QStringLiteral("Web");
    case Kind::Desktop:
      break;
  }
  return QStringLiteral("Linux");
}

bool FakePlatform::has_feature(const QString& tag) const { return features_.contains(tag); }

QString FakePlatform::user_data_dir() const {
  if (!data_dir_.isEmpty()) return data_dir_;
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QRect FakePlatform::safe_area() const {
  if (!safe_area_override.isEmpty()) return safe_area_override;
  return QRect(QPoint(0, 0), window_);
}

std::optional<QSize> FakePlatform::browser_inner_size() const {
  if (kind_ != Kind::Web) return std::nullopt;
  // Until a test sets an inner size, the page is taken to fill the window and follows
  // set_window_size().
  return browser_inner ? browser_inner : std::optional<QSize>(window_);
}

std::optional<bool> FakePlatform::browser_fullscreen() const {
  if (kind_ != Kind::Web) return std::nullopt;
  return browser_fullscreen_on;
}

std::optional<double> FakePlatform::browser_safe_area_inset_top() const {
  if (kind_ != Kind::Web) return std::nullopt;
  return browser_safe_top;
}

bool FakePlatform::open_url(const QString& url) {
  if (!allows_url(url)) return false;
  opened_urls << url;
  return true;
}

void FakePlatform::quit() {
  ++quit_count;
  if (quits_application) QCoreApplication::quit();
}

qint64 FakePlatform::ticks_msec() const {
  // With the manual clock on, time moves only through advance_clock(): two advances of 250 read as
  // 500.
  return (manual_clock_ ? 0 : timer_.elapsed()) + clock_offset_;
}
