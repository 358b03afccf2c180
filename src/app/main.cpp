// Builds the singletons, then the root screen in the game window.

#include <QApplication>
#include <QScreen>
#include <cstdio>

#include "core/game_data.h"
#include "core/game_state.h"
#include "platform/desktop_platform.h"
#include "platform/fake_platform.h"
#include "platform/qt_music_player_gui.h"
#include "core/save_manager.h"
#include "core/services/android_reward_ad_service.h"
#include "screens/main/main_screen.h"
#include "ui/ui_probe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("huantu"));
  QApplication::setApplicationDisplayName(QStringLiteral("宦途记"));
  QApplication::setApplicationVersion(QStringLiteral(HUANTU_VERSION));

  // --platform=android-phone|android-tablet|ios[:WxH]|web:WxH runs on the fake
  // platform; --window=WxH opens the window at that size (a phone's window is
  // its display divided by the pixel ratio).
  DesktopPlatform desktop;
  std::unique_ptr<FakePlatform> fake;
  QSize window_size;
  for (const QString& arg : QApplication::arguments()) {
    if (arg.startsWith(QLatin1String("--window="))) {
      if (!FakePlatform::parse_size(arg.mid(9), &window_size)) {
        std::fprintf(stderr, "Unknown window size %s\n", qPrintable(arg.mid(9)));
        return 2;
      }
      continue;
    }
    if (!arg.startsWith(QLatin1String("--platform="))) continue;
    FakePlatform::Kind kind;
    QSize size;
    if (FakePlatform::parse_kind(arg.mid(11), &kind, &size)) {
      fake = std::make_unique<FakePlatform>(kind, size);
      fake->quits_application = true;
    } else {
      std::fprintf(stderr, "Unknown platform %s\n", qPrintable(arg.mid(11)));
      return 2;
    }
  }
  Platform::set_instance(fake ? static_cast<Platform*>(fake.get()) : &desktop);
  // In a browser the game's window is the page's inner size: a page of one
  // shape laid out in a window of another mixes the two layouts.
  if (fake && fake->is_web() && window_size.isEmpty()) window_size = fake->window_size();

  // The four singletons exist before any screen.
  GameState::instance();
  GameData::instance().start_up();
  SaveManager::instance().start_up();
  AndroidRewardAdService::instance();
  GameState::instance().set_music_player(std::make_unique<QtMusicPlayer>());

  // The root builds every screen; the title shows first.
  Main window;
  window.setWindowTitle(QStringLiteral("宦途记"));
  desktop.set_window(&window);
  const QSize wanted(1600, 900);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!window_size.isEmpty())
    window.resize(window_size);
  else if (screen && screen->availableSize().width() >= wanted.width() && screen->availableSize().height() >= wanted.height())
    window.resize(wanted);
  else
    window.resize(1280, 720);
  window.show();

  // --ui-probe=FILE: the real-window test reads where the controls are.
  std::unique_ptr<ui::UiProbe> probe;
  for (const QString& arg : QApplication::arguments())
    if (arg.startsWith(QLatin1String("--ui-probe="))) probe = std::make_unique<ui::UiProbe>(arg.mid(11));
  return app.exec();
}
