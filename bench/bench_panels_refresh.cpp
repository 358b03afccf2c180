// One refresh of every panel in a governance month (top bar, resource bar
// with its change feedback, the city block with its notices), beside the
// cost of drawing one plain label once in the same run; the whole window's
// paint after a refresh is measured apart, since a frame paints once however
// many panels changed. The budget is a
// quarter of a 60 Hz frame, 4.2 ms; the ratio says how many plain label
// draws one refresh costs, and the refresh's share of that budget.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "ratio_reporter.h"
#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "platform/fake_platform.h"
#include "screens/game/game_screen.h"
#include "ui/anim.h"
#include "ui/frames.h"

namespace {

GameScreen* g_screen = nullptr;

// One refresh: the announcement, the coalesced refresh at the frame's end,
// the city block and the feedback's frame. What the event loop does after it
// (the layouts it asked for, the freeing of the replaced rows, the window's
// paint) is timed only with `paint`; without, it runs between the timed runs.
void refresh_loop(benchmark::State& bench, bool paint) {
  GameState& state = GameState::instance();
  qint64 silver = rec::integer(state.city, QStringLiteral("yinliang"));
  int flip = 0;
  for (auto _ : bench) {
    // A card's effects: silver and a level move, so the feedback runs too.
    state.city[QStringLiteral("yinliang")] = silver + ((flip ^= 1) ? 120 : 0);
    state.city[QStringLiteral("nongsang")] = 5 + flip;
    state.emit_state_changed();
    FrameScheduler::instance().flush();
    g_screen->_populate_city_stats();
    ui::Frames::instance().tick(1.0 / 60);
    if (!paint) bench.PauseTiming();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_screen->repaint();
    if (!paint) bench.ResumeTiming();
  }
}
void BM_RefreshEveryPanel(benchmark::State& bench) { refresh_loop(bench, false); }
void BM_RefreshAndPaintWindow(benchmark::State& bench) { refresh_loop(bench, true); }

void BM_DrawPlainLabel(benchmark::State& bench) {
  QLabel label(QStringLiteral("库银 1000"));
  label.resize(label.sizeHint());
  QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : bench) {
    image.fill(Qt::transparent);
    QPainter p(&image);
    label.render(&p);
  }
}

BENCHMARK(BM_RefreshEveryPanel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshAndPaintWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawPlainLabel)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QTemporaryDir dir;
  FakePlatform platform(FakePlatform::Kind::Desktop, {1600, 900});
  platform.set_data_dir(dir.path());
  Platform::set_instance(&platform);
  ui::Frames::set_manual(true);
  ui::anim::set_duration_scale(0.0);
  GameData::instance().load(QStringLiteral(HUANTU_SOURCE_ROOT "/content/game_content.json"));
  GameState& state = GameState::instance();
  state.selected_timeline = QStringLiteral("zhaolan");
  state.init_character(QStringLiteral("hanmen"));
  state.keju_status = QStringLiteral("jinshi");
  state.branch.clear();
  state.year = 1;
  state.month = 9;
  state.initialize_governance_city(1);
  state.action_points = 2;
  QCborMap delta;
  delta[QStringLiteral("liumin")] = 120;
  delta[QStringLiteral("yinliang")] = 300;
  delta[QStringLiteral("liangshi")] = -50;
  state.last_month_resource_delta = delta;
  {
    GameScreen screen;
    screen.resize(1600, 900);
    screen.show();
    screen.start_game();
    FrameScheduler::instance().flush();
    g_screen = &screen;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double refresh = reporter.us["BM_RefreshEveryPanel"];
    const double painted = reporter.us["BM_RefreshAndPaintWindow"];
    const double label = reporter.us["BM_DrawPlainLabel"];
    if (label > 0) {
      const double budget = 4200.0 / label;  // the quarter frame in plain label draws
      std::printf("one refresh of every panel / one plain label drawn: %.1f; the quarter-frame budget is %.0f label "
                  "draws, so the refresh takes %.0f%% of it (%.3f ms here); with the whole window painted after it: "
                  "%.1f (%.3f ms, layouts, freeing and the paint included)\n",
                  refresh / label, budget, 100.0 * (refresh / label) / budget, refresh / 1000.0, painted / label,
                  painted / 1000.0);
    }
    g_screen = nullptr;
  }
  Platform::set_instance(nullptr);
  return 0;
}
