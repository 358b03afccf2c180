#pragma once
// A title screen on a fake platform with its own data folder: the screen is
// the window itself, shown at the size asked, frames ticked by hand.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/frame_scheduler.h"
#include "core/game_state.h"
#include "platform/fake_platform.h"
#include "screens/title/links_config.h"
#include "screens/title/title_screen.h"
#include "test_support.h"
#include "ui/frames.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/styled_button.h"

namespace title_test {

struct Harness {
  QTemporaryDir dir;
  std::unique_ptr<FakePlatform> platform;
  std::unique_ptr<title::TitleScreen> screen;

  // The title reads no content, but says so when there is none: give it some.
  Harness() { test_support::load_bundle_json("{}"); }

  // A new platform of the kind, window size as given, on the same data folder.
  void use_platform(FakePlatform::Kind kind, QSize window) {
    auto next = std::make_unique<FakePlatform>(kind, window);
    next->set_data_dir(dir.path());
    next->set_manual_clock(true);
    Platform::set_instance(next.get());
    platform = std::move(next);
  }

  // Builds and shows a screen of size on the platform in use (a "start").
  title::TitleScreen* start(QSize size) {
    screen.reset();
    drain();
    ui::NativeMobileFontScaler::set_landscape_size_mode_override(QStringLiteral("auto"));
    platform->set_window_size(size);
    screen = std::make_unique<title::TitleScreen>();
    screen->resize(size);
    screen->show();
    drain();
    return screen.get();
  }

  // Ends the frame and runs what waits for the next ones.
  static void drain(int frames = 2) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FrameScheduler::instance().flush();
    for (int i = 0; i < frames; ++i) ui::Frames::instance().tick(0.0);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Plays `count` frames of a 60 Hz display, the loop running after each.
  static void play_frames(int count) {
    for (int i = 0; i < count; ++i) {
      ui::Frames::instance().tick(1.0 / 60);
      QCoreApplication::processEvents();
    }
  }

  void write_slot(int slot) {
    QDir().mkpath(dir.path() + QStringLiteral("/saves"));
    QFile f(dir.path() + QStringLiteral("/saves/slot_%1.save").arg(slot));
    QVERIFY(f.open(QIODevice::WriteOnly));
  }
  QString consent_path() const { return dir.path() + QStringLiteral("/privacy_consent.cfg"); }
  bool consent_stored() const {
    if (!QFile::exists(consent_path())) return false;
    QSettings s(consent_path(), QSettings::IniFormat);
    return s.value(QStringLiteral("privacy/agreed"), false).toBool();
  }

  template <typename T = QWidget>
  T* node(const QString& name) const {
    return screen->findChild<T*>(name);
  }
  ui::StyledButton* button(const QString& name) const { return node<ui::StyledButton>(name); }

  ~Harness() {
    screen.reset();
    drain();
    Platform::set_instance(nullptr);
  }
};

// Clicks a widget through its window, as a player's mouse would.
inline void click(QWidget* w, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton) {
  const QPoint local = at.isNull() ? w->rect().center() : at;
  QTest::mouseClick(w->window()->windowHandle(), button, Qt::NoModifier, w->mapTo(w->window(), local));
}

inline title::LinksConfig example_links() {
  title::LinksConfig c;
  c.privacy_policy_url = QStringLiteral("https://example.com/huantu/privacy");
  c.group1_name = QStringLiteral("宦途记玩家一群");
  c.group1_number = QStringLiteral("000000001");
  c.group1_url = QStringLiteral("https://example.com/huantu/group-1");
  c.group2_name = QStringLiteral("宦途记玩家二群");
  c.group2_number = QStringLiteral("000000002");
  c.group2_url = QStringLiteral("https://example.com/huantu/group-2");
  c.social_name = QStringLiteral("岚栖工作室");
  c.social_url = QStringLiteral("https://example.com/huantu/social");
  c.web_url = QStringLiteral("https://example.org/huantu/play");
  c.contact_email = QStringLiteral("studio@example.net");
  return c;
}

}  // namespace title_test
