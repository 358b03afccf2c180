// The game's start-up against a bare window, each first in its own process:
// the time to the first drawn frame and the resident memory half a second
// after it, once the screens the game builds after its first frame are there.
// The bare window loads the same three font files and shows one label in
// them; the game builds its singletons and the root screen, title showing.
// Run without arguments: it starts itself as each probe several times and
// prints the medians and their ratios.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/save_manager.h"
#include "platform/fake_platform.h"
#include "screens/main/main_screen.h"
#include "ui/font_registry.h"

namespace {

class PaintWatch : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

long resident_kb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

// Shows `w`, waits for the first paint of anything in it, then lets it run
// for half a second, so that what it builds after its first frame is counted
// in its memory; reports.
int report_first_frame(QWidget& w, const QElapsedTimer& clock) {
  PaintWatch watch;
  qApp->installEventFilter(&watch);
  w.resize(1280, 720);
  w.show();
  while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  const double ms = clock.nsecsElapsed() / 1e6;
  qApp->removeEventFilter(&watch);
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  std::printf("%.2f %ld\n", ms, resident_kb());
  return 0;
}

int probe_bare(const QElapsedTimer& clock) {
  QWidget w;
  auto* col = new QVBoxLayout(&w);
  for (const char* name : {"NotoSerifCJK-Regular.ttc", "NotoSerifCJK-Bold.ttc", "LXGWWenKai-Regular.ttf"}) {
    const int id = QFontDatabase::addApplicationFont(ui::FontRegistry::asset_dir() + QStringLiteral("/fonts/") +
                                                     QLatin1String(name));
    auto* label = new QLabel(QStringLiteral("宦途记"), &w);
    if (id >= 0) label->setFont(QFont(QFontDatabase::applicationFontFamilies(id).value(0)));
    col->addWidget(label);
  }
  return report_first_frame(w, clock);
}

int probe_game(const QElapsedTimer& clock) {
  QTemporaryDir dir;
  FakePlatform platform(FakePlatform::Kind::Desktop, {1280, 720});
  platform.set_data_dir(dir.path());
  Platform::set_instance(&platform);
  GameState::instance();
  GameData::instance().start_up();
  SaveManager::instance().start_up();
  int rc = 0;
  {
    Main window;
    rc = report_first_frame(window, clock);
  }
  Platform::set_instance(nullptr);
  return rc;
}

struct Figures {
  double ms = 0;
  double kb = 0;
};

struct Samples {
  QList<double> ms, kb;
  // False when the probe reported nothing.
  bool run(const QString& program, const char* probe) {
    QProcess p;
    p.start(program, {QStringLiteral("--probe=") + QLatin1String(probe)});
    p.waitForFinished(60000);
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (parts.size() != 2) return false;
    ms << parts.at(0).toDouble();
    kb << parts.at(1).toDouble();
    return true;
  }
  Figures median() {
    std::sort(ms.begin(), ms.end());
    std::sort(kb.begin(), kb.end());
    if (ms.isEmpty()) return {};
    return {ms.at(ms.size() / 2), kb.at(kb.size() / 2)};
  }
};

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.contains(QStringLiteral("--probe=bare"))) return probe_bare(clock);
  if (args.contains(QStringLiteral("--probe=game"))) return probe_game(clock);

  // The probes take turns: a machine busier for a while slows both alike.
  const int times = 11;
  // Each game beside the bare window run just before it, as well as the medians' ratio.
  Samples bare_samples, game_samples;
  QList<double> paired;
  for (int i = 0; i < times; ++i) {
    const bool bare_ran = bare_samples.run(QCoreApplication::applicationFilePath(), "bare");
    const bool game_ran = game_samples.run(QCoreApplication::applicationFilePath(), "game");
    if (bare_ran && game_ran) paired << game_samples.ms.last() / bare_samples.ms.last();
  }
  std::sort(paired.begin(), paired.end());
  const Figures bare = bare_samples.median();
  const Figures game = game_samples.median();
  if (bare.ms <= 0 || bare.kb <= 0) {
    std::fprintf(stderr, "the bare probe reported nothing\n");
    return 1;
  }
  std::printf("median of %d processes each, from process start to the first drawn frame:\n", times);
  std::printf("  bare window, three fonts: %7.1f ms  %7.1f MB resident\n", bare.ms, bare.kb / 1024);
  std::printf("  game, title showing:      %7.1f ms  %7.1f MB resident\n", game.ms, game.kb / 1024);
  std::printf("  ratio game / bare:        %7.2f     %7.2f\n", game.ms / bare.ms, game.kb / bare.kb);
  if (!paired.isEmpty()) std::printf("  median of the paired ratios: %4.2f\n", paired.at(paired.size() / 2));
  return 0;
}
