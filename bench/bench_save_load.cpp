// Loading a save whose id lists are long: the distinct-id checks must grow in
// step with the list (read the fitted complexity, and the time per id at each size).

#include <benchmark/benchmark.h>

#include <QCborArray>
#include <QCborMap>

#include "core/game_data.h"
#include "core/game_state.h"

namespace {

QCborMap save_with_ids(int n) {
  QCborArray ids;
  for (int i = 0; i < n; ++i) ids.append(QStringLiteral("case_%1").arg(i % (n / 2 + 1)));
  QCborMap d;
  d[QStringLiteral("char_id")] = QStringLiteral("hanmen");
  for (const char* key : {"used_case_ids", "used_chain_ids", "items"}) d[QString::fromLatin1(key)] = ids;
  return d;
}

void BM_LoadSaveWithLongIdLists(benchmark::State& state) {
  static const bool loaded = GameData::instance().load_text("{}", QStringLiteral("bench"));
  (void)loaded;
  const QCborMap data = save_with_ids(static_cast<int>(state.range(0)));
  GameState s;
  for (auto _ : state) {
    s.load_save_data(data);
    benchmark::DoNotOptimize(s.used_case_ids);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadSaveWithLongIdLists)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity();

}  // namespace

BENCHMARK_MAIN();
