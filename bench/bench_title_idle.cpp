// What the title screen costs while the player only looks at it: the process's
// CPU time over some idle seconds, beside a bare window of the same size in the
// same run. Runs on the platform Qt is given (offscreen unless set), so under a
// display it includes handing the frames to the window system.
//
//   bench_title_idle [--seconds N] [--size WxH]

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <memory>

#include "core/game_state.h"
#include "platform/fake_platform.h"
#include "screens/title/title_screen.h"

namespace {

double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Counts the times the window is drawn.
class FrameCounter : public QObject {
 public:
  int frames = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest) ++frames;
    return false;
  }
};

struct Idle {
  double cpu_seconds = 0;
  int frames = 0;
};

void run_loop(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Shows the window, lets it settle, then measures `seconds` of doing nothing.
Idle measure(QWidget* w, QSize size, double seconds) {
  w->resize(size);
  w->show();
  run_loop(1500);
  FrameCounter counter;
  w->installEventFilter(&counter);
  const double before = process_cpu_seconds();
  run_loop(int(seconds * 1000));
  Idle out;
  out.cpu_seconds = process_cpu_seconds() - before;
  out.frames = counter.frames;
  w->removeEventFilter(&counter);
  w->hide();
  run_loop(200);
  return out;
}

void print(const char* name, const Idle& idle, double seconds) {
  std::printf("%-12s %6.2f CPU-s in %.0f s = %5.1f %% of one core, %4.1f frames/s\n", name, idle.cpu_seconds, seconds,
              100.0 * idle.cpu_seconds / seconds, idle.frames / seconds);
}

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty() && qgetenv("DISPLAY").isEmpty() && qgetenv("WAYLAND_DISPLAY").isEmpty())
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));

  double seconds = 10.0;
  QSize size(1600, 900);
  const QStringList args = QCoreApplication::arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("--seconds")) seconds = qMax(1.0, args[i + 1].toDouble());
    if (args[i] == QLatin1String("--size")) {
      const QStringList wh = args[i + 1].split(QLatin1Char('x'));
      if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0) size = QSize(wh[0].toInt(), wh[1].toInt());
    }
  }

  // Never the player's folder: a temporary one on a desktop stand-in.
  QTemporaryDir dir;
  FakePlatform platform(FakePlatform::Kind::Desktop, size);
  platform.set_data_dir(dir.path());
  Platform::set_instance(&platform);
  GameState::instance();

  std::printf("idle cost on %s at %dx%d\n", qPrintable(QGuiApplication::platformName()), size.width(), size.height());
  auto bare = std::make_unique<QLabel>(QStringLiteral("宦途记"));
  bare->setAlignment(Qt::AlignCenter);
  const Idle bare_idle = measure(bare.get(), size, seconds);
  bare.reset();
  auto title = std::make_unique<title::TitleScreen>();
  const Idle title_idle = measure(title.get(), size, seconds);
  title.reset();

  print("bare window", bare_idle, seconds);
  print("title screen", title_idle, seconds);
  std::printf("title above bare: %.1f %% of one core\n", 100.0 * (title_idle.cpu_seconds - bare_idle.cpu_seconds) / seconds);
  Platform::set_instance(nullptr);
  return 0;
}
