// One press on the game screen announces several state changes; the views
// must refresh once, at the end of the frame. Measured beside a press that
// announces one change (the baseline), and beside the same many changes drawn
// one frame each (what a refresh per signal would cost). Prints the ratios
// and the refreshes per press.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "ratio_reporter.h"
#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "ui/frames.h"

namespace {

constexpr int kChangesPerPress = 50;
GameScreen* g_screen = nullptr;
std::map<std::string, double> g_refreshes_per_press;

// One press: `changes` announcements, then the end of the frame (or the end
// of a frame after each announcement).
void press(int changes, bool frame_each) {
  GameState& state = GameState::instance();
  for (int i = 0; i < changes; ++i) {
    state.emit_state_changed();
    if (frame_each) FrameScheduler::instance().flush();
  }
  FrameScheduler::instance().flush();
}

void run(benchmark::State& bench, const char* name, int changes, bool frame_each) {
  const int before = g_screen->refresh_count();
  qint64 presses = 0;
  for (auto _ : bench) {
    press(changes, frame_each);
    ++presses;
  }
  const double per_press = presses ? double(g_screen->refresh_count() - before) / double(presses) : 0.0;
  bench.counters["refreshes_per_press"] = per_press;
  g_refreshes_per_press[name] = per_press;
}

void BM_PressOneChange(benchmark::State& s) { run(s, "one", 1, false); }
void BM_PressManyChanges(benchmark::State& s) { run(s, "many", kChangesPerPress, false); }
void BM_PressManyChangesFrameEach(benchmark::State& s) { run(s, "each", kChangesPerPress, true); }
BENCHMARK(BM_PressOneChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PressManyChanges)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PressManyChangesFrameEach)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QTemporaryDir dir;
  FakePlatform platform(FakePlatform::Kind::Desktop, {1600, 900});
  platform.set_data_dir(dir.path());
  Platform::set_instance(&platform);
  ui::Frames::set_manual(true);
  GameData::instance().load(QStringLiteral(HUANTU_SOURCE_ROOT "/content/game_content.json"));
  GameState::instance().init_character(QStringLiteral("hanmen"));
  {
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    FrameScheduler::instance().flush();
    g_screen = &screen;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double one = reporter.us["BM_PressOneChange"];
    const double many = reporter.us["BM_PressManyChanges"];
    const double each = reporter.us["BM_PressManyChangesFrameEach"];
    if (one > 0)
      std::printf("%d changes in one press / one change: %.2f (refreshes per press %.2f); drawn a frame each: %.2f "
                  "(refreshes per press %.2f)\n",
                  kChangesPerPress, many / one, g_refreshes_per_press["many"], each / one,
                  g_refreshes_per_press["each"]);
    g_screen = nullptr;
  }
  Platform::set_instance(nullptr);
  return 0;
}
