// The governed month on the real bundle: the deal and the month advance on a
// state a seeded 昭澜 run reaches in its middle years, and whole runs of the
// play-through tester, a 万历 run beside a 昭澜 one, with and without its save
// check; the save check's round trip beside Qt's own parse of the same bytes.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

#include "autoplay_driver.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/persistence/record_file.h"
#include "core/rng.h"
#include "core/services/event_service.h"
#include "invariants.h"
#include "platform/fake_platform.h"
#include "ratio_reporter.h"

namespace {

void load_bundle() {
  static const bool loaded = [] {
    QStandardPaths::setTestModeEnabled(true);
    return GameData::instance().load(QStringLiteral(HUANTU_SOURCE_ROOT "/content/game_content.json"));
  }();
  (void)loaded;
}

// A governed month of a seeded run, saved once: a run stopped after 300 steps.
const QCborMap& governance_snapshot() {
  static const QCborMap snapshot = [] {
    load_bundle();
    GameState state;
    autoplay::Driver driver(state);
    autoplay::RunOptions o;
    o.timeline = QStringLiteral("zhaolan");
    for (std::uint64_t seed = 1; seed < 200; ++seed) {
      o.max_steps = 300;
      driver.play(seed, o);
      if (state.is_governance_mode() && state.year >= 4) break;
    }
    return state.to_save_data();
  }();
  return snapshot;
}

// The longest of a few seeded 昭澜 runs where it stopped: the largest save the
// tester's round trip meets.
const QCborMap& late_snapshot() {
  static const QCborMap snapshot = [] {
    load_bundle();
    GameState state;
    autoplay::Driver driver(state);
    autoplay::RunOptions o;
    o.timeline = QStringLiteral("zhaolan");
    QCborMap longest;
    int steps = -1;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      const autoplay::RunOutcome r = driver.play(seed, o);
      if (r.steps > steps) {
        steps = r.steps;
        longest = r.final_save;
      }
    }
    return longest;
  }();
  return snapshot;
}

GameState& governance_state() {
  static GameState* state = [] {
    auto* s = new GameState();
    s->load_save_data(governance_snapshot());
    return s;
  }();
  return *state;
}

// The month's fresh deal: the hand is dropped first so it is dealt, not read back.
void BM_DealMonth(benchmark::State& st) {
  GameState& s = governance_state();
  Rng::instance().seed(7);
  for (auto _ : st) {
    s.month_cards = {};
    s.month_cards_done.clear();
    benchmark::DoNotOptimize(EventService::generate_month_cards(s));
  }
}

// The deal's governance pool as hand entries, the way the deal built it before
// it dealt from references: the baseline of the deal.
void BM_GovernancePoolAsEntries(benchmark::State& st) {
  GameState& s = governance_state();
  Rng::instance().seed(7);
  for (auto _ : st) benchmark::DoNotOptimize(EventService::_build_governance_class_pool(s));
}

// Affordability of the whole hand, as the month overview asks it.
void BM_MonthHasPlayableCard(benchmark::State& st) {
  GameState& s = governance_state();
  s.month_cards = {};
  EventService::generate_month_cards(s);
  for (auto _ : st) benchmark::DoNotOptimize(EventService::month_has_playable_card(s));
}

// Deal plus month advance from the saved month; putting the state back is not timed.
void BM_DealAndAdvanceMonth(benchmark::State& st) {
  GameState& s = governance_state();
  Rng::instance().seed(7);
  for (auto _ : st) {
    st.PauseTiming();
    s.load_save_data(governance_snapshot());
    s.month_cards = {};
    s.month_cards_done.clear();
    st.ResumeTiming();
    benchmark::DoNotOptimize(EventService::generate_month_cards(s));
    EventService::advance_month(s);
  }
}

// What putting the state back costs alone: subtract it from the pair above.
void BM_RestoreOnly(benchmark::State& st) {
  GameState& s = governance_state();
  for (auto _ : st) {
    st.PauseTiming();
    s.load_save_data(governance_snapshot());
    st.ResumeTiming();
    benchmark::DoNotOptimize(s.year);
  }
}

// The tester's save check on the late run: written to the slot, read back by
// the game's loader into a second state, and compared.
void BM_SaveRoundTrip(benchmark::State& st) {
  GameState run, shadow;
  run.load_save_data(late_snapshot());
  for (auto _ : st) benchmark::DoNotOptimize(autoplay::check_save_round_trip(run, shadow));
}

// The loader's reading of the same save again, unchanged: the plain-data check
// and the pieces it read last time.
void BM_DecodeSave(benchmark::State& st) {
  const QByteArray bytes = record_file::encode(late_snapshot());
  for (auto _ : st) benchmark::DoNotOptimize(record_file::decode(bytes));
}

// The late save with its chronicle reversed: nearly every piece of it sits
// where the late save has another.
QCborMap reversed_snapshot() {
  QCborMap reversed = late_snapshot();
  const QCborArray chronicle = reversed.value(QStringLiteral("life_chronicle_entries")).toArray();
  QCborArray backwards;
  for (qsizetype i = chronicle.size() - 1; i >= 0; --i) backwards.append(chronicle.at(i));
  reversed[QStringLiteral("life_chronicle_entries")] = backwards;
  return reversed;
}

// The loader's reading of a save unlike the one read before it: the late save
// in turn with itself reversed, so that nearly every piece is scanned and
// parsed again.
void BM_DecodeOtherSave(benchmark::State& st) {
  const QByteArray saves[] = {record_file::encode(late_snapshot()), record_file::encode(reversed_snapshot())};
  int i = 0;
  for (auto _ : st) {
    benchmark::DoNotOptimize(record_file::decode(saves[i]));
    i ^= 1;
  }
}

// The writer's encoding of the same save again, unchanged: each piece compared
// with last time's and its bytes copied.
void BM_EncodeSave(benchmark::State& st) {
  const QCborMap save = late_snapshot();
  for (auto _ : st) benchmark::DoNotOptimize(record_file::encode(save));
}

// The writer's encoding of a save unlike the one written before it: the late
// save in turn with itself reversed, so that nearly every piece is encoded again.
void BM_EncodeOtherSave(benchmark::State& st) {
  const QCborMap saves[] = {late_snapshot(), reversed_snapshot()};
  int i = 0;
  for (auto _ : st) {
    benchmark::DoNotOptimize(record_file::encode(saves[i]));
    i ^= 1;
  }
}

// Qt's encoding of the late save whole: the baseline of the two above.
void BM_EncodeSaveWhole(benchmark::State& st) {
  const QCborValue save = late_snapshot().toCborValue();
  for (auto _ : st) benchmark::DoNotOptimize(save.toCbor());
}

// Qt's parse of the same bytes alone: the baseline of the decodes above.
void BM_ParseSaveOnly(benchmark::State& st) {
  const QByteArray body = late_snapshot().toCborValue().toCbor();
  for (auto _ : st) benchmark::DoNotOptimize(QCborValue::fromCbor(body));
}

// Whole tester runs, with its save check every 20 steps as the tester plays them
// (`save_check_every` 0: none).
void whole_runs(benchmark::State& st, const QString& timeline, int save_check_every = 20) {
  load_bundle();
  GameState state;
  autoplay::Driver driver(state);
  autoplay::RunOptions o;
  o.timeline = timeline;
  o.save_check_every = save_check_every;
  std::uint64_t seed = 1;
  for (auto _ : st) {
    o.difficulty = seed % 4 < 2 ? QStringLiteral("normal") : QStringLiteral("simple");
    benchmark::DoNotOptimize(driver.play(seed++, o));
  }
  st.counters["runs_per_s"] = benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}

void BM_WholeRunWanli(benchmark::State& st) { whole_runs(st, QStringLiteral("wanli")); }
void BM_WholeRunZhaolan(benchmark::State& st) { whole_runs(st, QStringLiteral("zhaolan")); }
void BM_WholeRunZhaolanNoSaveCheck(benchmark::State& st) { whole_runs(st, QStringLiteral("zhaolan"), 0); }

}  // namespace

BENCHMARK(BM_DealMonth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GovernancePoolAsEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonthHasPlayableCard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DealAndAdvanceMonth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestoreOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeOtherSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseSaveOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeOtherSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeSaveWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeRunWanli)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_WholeRunZhaolan)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_WholeRunZhaolanNoSaveCheck)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The save checks write real slot files, in memory where the system allows, as the tester does.
  const QFileInfo shm(QStringLiteral("/dev/shm"));
  QTemporaryDir data_dir((shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath()) +
                         QStringLiteral("/bench-month-loop-XXXXXX"));
  FakePlatform platform(FakePlatform::Kind::Desktop);
  platform.set_data_dir(data_dir.path());
  Platform::set_instance(&platform);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ratio = [&](const char* what, const char* a, const char* b) {
    const double x = reporter.cpu_us[a], y = reporter.cpu_us[b];
    if (x > 0 && y > 0) std::printf("%s (CPU time): %.2f\n", what, x / y);
  };
  ratio("save round trip / Qt's parse of the same save", "BM_SaveRoundTrip", "BM_ParseSaveOnly");
  ratio("the loader's decode of the save read before / the parse alone", "BM_DecodeSave", "BM_ParseSaveOnly");
  ratio("the loader's decode of another save / the parse alone", "BM_DecodeOtherSave", "BM_ParseSaveOnly");
  ratio("the writer's encoding of the save written before / Qt's encoding alone", "BM_EncodeSave", "BM_EncodeSaveWhole");
  ratio("the writer's encoding of another save / Qt's encoding alone", "BM_EncodeOtherSave", "BM_EncodeSaveWhole");
  ratio("a 昭澜 run / a 万历 run", "BM_WholeRunZhaolan", "BM_WholeRunWanli");
  ratio("a 昭澜 run with the save check every 20 steps / without", "BM_WholeRunZhaolan",
        "BM_WholeRunZhaolanNoSaveCheck");
  benchmark::Shutdown();
  Platform::set_instance(nullptr);
  return 0;
}
