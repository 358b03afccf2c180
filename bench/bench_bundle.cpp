// Loading the real bundle: our reader (simdjson into ordered records) against
// plain simdjson parsing and against QJsonDocument on the same bytes.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QJsonDocument>
#include <simdjson.h>

#include "core/game_data.h"
#include "core/records/json_reader.h"

namespace {

// Times simdjson's parse, the game's own reader, the full GameData load and Qt's parser over one
// shared byte array. The first benchmark to ask for the array fills it from disk before its timed
// loop starts, and later ones reuse it, so file reading is in none of the timings. Each reports
// iterations times the array's size as bytes processed, which makes the throughputs comparable.
const QByteArray& bundle_bytes() {
  static const QByteArray bytes = [] {
    QFile f(QStringLiteral(HUANTU_SOURCE_ROOT "/content/game_content.json"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  return bytes;
}

void BM_SimdjsonParseOnly(benchmark::State& state) {
  simdjson::dom::parser parser;
  const QByteArray& bytes = bundle_bytes();
  for (auto _ : state) {
    // simdjson may read past the end of its input, so it needs this padded copy; made inside the
    // loop, its cost is part of the figure.
    simdjson::padded_string padded(bytes.constData(), static_cast<size_t>(bytes.size()));
    simdjson::dom::element root;
    auto error = parser.parse(padded).get(root);
    benchmark::DoNotOptimize(error);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReadJsonToRecords(benchmark::State& state) {
  const QByteArray& bytes = bundle_bytes();
  for (auto _ : state) benchmark::DoNotOptimize(rec::read_json(bytes));
  state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_GameDataLoad(benchmark::State& state) {
  const QByteArray& bytes = bundle_bytes();
  // Loads into the one GameData instance, so each iteration after the first loads over already
  // filled data.
  for (auto _ : state) benchmark::DoNotOptimize(GameData::instance().load_text(bytes, QStringLiteral("bench")));
  state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_QJsonDocument(benchmark::State& state) {
  const QByteArray& bytes = bundle_bytes();
  for (auto _ : state) benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
  state.SetBytesProcessed(state.iterations() * bytes.size());
}

}  // namespace

BENCHMARK(BM_SimdjsonParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadJsonToRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameDataLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonDocument)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
