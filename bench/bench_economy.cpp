// One governed month on a typical city (a prefecture of the middle years with a
// carried merchant seal): rebuilding the monthly rows, and the whole production.

#include <benchmark/benchmark.h>

#include "core/game_data.h"
#include "core/game_state.h"

namespace {

const QByteArray kBundle = R"({
  "ranks": ["正四品·知府"],
  "city_stat_keys": ["nongsang", "shangmao", "baigong", "wenjiao", "chengfang"]
})";

QCborMap typical_city() {
  QCborMap c;
  c[QStringLiteral("name")] = QStringLiteral("真定府");
  c[QStringLiteral("province")] = QStringLiteral("北直隶");
  c[QStringLiteral("juris")] = QStringLiteral("府");
  c[QStringLiteral("nongsang")] = 9;
  c[QStringLiteral("shangmao")] = 6;
  c[QStringLiteral("baigong")] = 5;
  c[QStringLiteral("wenjiao")] = 6;
  c[QStringLiteral("chengfang")] = 6;
  c[QStringLiteral("yinliang")] = 2000;
  c[QStringLiteral("liangshi")] = 7000;
  c[QStringLiteral("renkou_val")] = 75000;
  c[QStringLiteral("liumin")] = 2500;
  c[QStringLiteral("bingyong")] = 600;
  c[QStringLiteral("zhengji")] = 0;
  c[QStringLiteral("liangshi_monthly_pressure")] = -100;
  return c;
}

GameState& typical_state() {
  static GameState* s = [] {
    GameData::instance().load_text(kBundle, QStringLiteral("bench"));
    auto* st = new GameState();
    st->char_id = QStringLiteral("hanmen");
    st->year = 8;
    st->month = 4;
    st->items = {QStringLiteral("gaoji_banyin")};
    st->city = typical_city();
    return st;
  }();
  return *s;
}

void BM_UpdateMonthlyBreakdowns(benchmark::State& state) {
  GameState& s = typical_state();
  s.city = typical_city();
  for (auto _ : state) {
    s.update_monthly_breakdowns();
    benchmark::DoNotOptimize(s.monthly_silver_breakdown);
  }
}

// The city is put back before every month (a shared copy, so the month's
// writes include the copy-on-write of the city map, as in play).
void BM_ProcessMonthlyProduction(benchmark::State& state) {
  GameState& s = typical_state();
  const QCborMap base = typical_city();
  const int silver = s.private_silver;
  for (auto _ : state) {
    s.city = base;
    s.private_silver = silver;
    s.process_monthly_production();
    benchmark::DoNotOptimize(s.last_month_resource_delta);
  }
}

}  // namespace

BENCHMARK(BM_UpdateMonthlyBreakdowns)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ProcessMonthlyProduction)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
