// Start-up to the first drawn frame: the title screen (scene, fonts, logo,
// backdrop, smoke and sparks, layout) against a bare window that draws one
// label, measured in the same run. Prints the ratio at the end.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "core/game_state.h"
#include "platform/fake_platform.h"
#include "screens/title/title_screen.h"
#include "ui/frames.h"

namespace {

// Waits until the window has been painted once.
class PaintWatch : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

// Builds, shows and waits for the first paint; the window is returned alive.
template <typename Make>
std::unique_ptr<QWidget> show_first_frame(Make make) {
  std::unique_ptr<QWidget> w = make();
  PaintWatch watch;
  w->installEventFilter(&watch);
  w->resize(1280, 720);
  w->show();
  while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  w->removeEventFilter(&watch);
  return w;
}

template <typename Make>
void first_frame(benchmark::State& state, Make make) {
  for (auto _ : state) {
    std::unique_ptr<QWidget> w = show_first_frame(make);
    state.PauseTiming();
    w.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

std::unique_ptr<QWidget> make_label() {
  auto label = std::make_unique<QLabel>(QStringLiteral("宦途记"));
  label->setAlignment(Qt::AlignCenter);
  return label;
}
std::unique_ptr<QWidget> make_title() { return std::make_unique<title::TitleScreen>(); }

template <typename Make>
double cold_ms(Make make) {
  QElapsedTimer t;
  t.start();
  std::unique_ptr<QWidget> w = show_first_frame(make);
  const double ms = t.nsecsElapsed() / 1e6;
  w.reset();
  QCoreApplication::processEvents();
  return ms;
}

void BM_BareLabelFirstFrame(benchmark::State& state) { first_frame(state, make_label); }
BENCHMARK(BM_BareLabelFirstFrame)->Unit(benchmark::kMillisecond);

void BM_TitleScreenFirstFrame(benchmark::State& state) {
  first_frame(state, make_title);
}
BENCHMARK(BM_TitleScreenFirstFrame)->Unit(benchmark::kMillisecond);

// Keeps the mean real time of each run to print the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
  // Never the player's folder: a temporary one on a desktop stand-in.
  QTemporaryDir dir;
  FakePlatform platform(FakePlatform::Kind::Desktop, {1280, 720});
  platform.set_data_dir(dir.path());
  Platform::set_instance(&platform);
  GameState::instance();
  ui::Frames::set_manual(true);

  // The first of each in the process: the label pays for Qt's own start, the
  // title for the game's fonts, images and resources.
  const double cold_label = cold_ms(make_label);
  const double cold_title = cold_ms(make_title);
  std::printf("first in process: bare label %.1f ms, title %.1f ms, ratio %.1f\n", cold_label, cold_title,
              cold_title / cold_label);

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto bare = reporter.ms.find("BM_BareLabelFirstFrame");
  const auto title_run = reporter.ms.find("BM_TitleScreenFirstFrame");
  if (bare != reporter.ms.end() && title_run != reporter.ms.end() && bare->second > 0)
    std::printf("again, mean: title / bare label first frame: %.1f\n", title_run->second / bare->second);
  Platform::set_instance(nullptr);
  return 0;
}
