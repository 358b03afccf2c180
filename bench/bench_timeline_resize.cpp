// One resize of the shown timeline screen against one of a plain label, in the
// same run: sizes that keep the timeline's shape and sizes that change the
// cards' scale (it follows both without a rebuild), the window painted after
// each resize, then the same layout work alone; and, layout alone, a turn
// between wide and upright, which builds it again as every resize used to.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

#include "core/frame_scheduler.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "platform/fake_platform.h"
#include "screens/timeline/timeline_screen.h"
#include "ui/frames.h"

namespace {

FakePlatform* g_platform = nullptr;

template <typename W>
void resize_between(benchmark::State& state, W& w, QSize a, QSize b, bool paint = true) {
  g_platform->set_window_size(a);
  w.resize(a);
  w.show();
  QCoreApplication::processEvents();
  bool flip = false;
  for (auto _ : state) {
    const QSize to = flip ? a : b;
    flip = !flip;
    g_platform->set_window_size(to);
    w.resize(to);
    FrameScheduler::instance().flush();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (paint) benchmark::DoNotOptimize(w.grab());
    else QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
  w.hide();
}

void BM_LabelResize(benchmark::State& state) {
  QLabel label(QStringLiteral("选择时间线"));
  label.setAlignment(Qt::AlignCenter);
  resize_between(state, label, {1280, 720}, {1440, 810});
}

void BM_TimelineResizeSameShape(benchmark::State& state) {
  TimelineScreen screen;
  resize_between(state, screen, {1280, 720}, {1440, 810});
}

void BM_TimelineResizeNewScale(benchmark::State& state) {
  TimelineScreen screen;
  resize_between(state, screen, {1280, 720}, {1100, 700});
}

// Without painting: the layout work alone.
void BM_LabelResizeLayoutOnly(benchmark::State& state) {
  QLabel label(QStringLiteral("选择时间线"));
  resize_between(state, label, {1280, 720}, {1440, 810}, false);
}
void BM_TimelineResizeSameShapeLayoutOnly(benchmark::State& state) {
  TimelineScreen screen;
  resize_between(state, screen, {1280, 720}, {1440, 810}, false);
}
void BM_TimelineResizeNewScaleLayoutOnly(benchmark::State& state) {
  TimelineScreen screen;
  resize_between(state, screen, {1280, 720}, {1100, 700}, false);
}
void BM_TimelineRebuildLayoutOnly(benchmark::State& state) {
  TimelineScreen screen;
  resize_between(state, screen, {1280, 720}, {720, 1280}, false);
}

}  // namespace

BENCHMARK(BM_LabelResize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineResizeSameShape)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineResizeNewScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelResizeLayoutOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineResizeSameShapeLayoutOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineResizeNewScaleLayoutOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineRebuildLayoutOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QTemporaryDir dir;
  FakePlatform platform(FakePlatform::Kind::Desktop, {1280, 720});
  platform.set_data_dir(dir.path());
  Platform::set_instance(&platform);
  g_platform = &platform;
  GameState::instance();
  ui::Frames::set_manual(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Platform::set_instance(nullptr);
  return 0;
}
