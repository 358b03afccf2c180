// A chronicle entry's record, made once for every choice of the run: beside
// Qt's parse of the same record's bytes, which is how it was made before.

#include <benchmark/benchmark.h>

#include <QCborMap>
#include <QCborValue>

#include <cstdio>

#include "core/services/biography_service.h"
#include "ratio_reporter.h"

namespace {

// A governance choice as the chronicle keeps it: its texts mostly not ASCII.
ChronicleEntry governance_entry() {
  ChronicleEntry e;
  e.id = QStringLiteral("gc12:0:148:9");
  e.turn = 148;
  e.age = 34;
  e.zl_year = 9;
  e.year = 9;
  e.month = 4;
  e.year_label = QStringLiteral("昭澜九年");
  e.kind = QStringLiteral("governance");
  e.priority = 42;
  e.title = QStringLiteral("开仓赈济");
  e.body = QStringLiteral("春荒青黄不接，开常平仓平粜，又设粥厂于城隍庙前，饥民得以度日，乡里称颂。");
  e.stage = QStringLiteral("昭澜九年·县治");
  return e;
}

void BM_ChronicleRecord(benchmark::State& state) {
  const ChronicleEntry e = governance_entry();
  for (auto _ : state) benchmark::DoNotOptimize(e.to_record());
}

// The same record read whole from its bytes: the baseline.
void BM_ChronicleRecordParsed(benchmark::State& state) {
  const QByteArray bytes = QCborValue(governance_entry().to_record()).toCbor();
  for (auto _ : state) benchmark::DoNotOptimize(QCborValue::fromCbor(bytes));
}

}  // namespace

BENCHMARK(BM_ChronicleRecord);
BENCHMARK(BM_ChronicleRecordParsed);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double made = reporter.cpu_us["BM_ChronicleRecord"], parsed = reporter.cpu_us["BM_ChronicleRecordParsed"];
  if (made > 0 && parsed > 0)
    std::printf("a chronicle entry's record / Qt's parse of its bytes (CPU time): %.2f\n", made / parsed);
  benchmark::Shutdown();
  return 0;
}
