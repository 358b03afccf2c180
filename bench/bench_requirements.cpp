// Choice requirements over the real bundle: every requirement expression and
// every choice that carries a requirement, read against a run in mid-career.
// Nothing is cached in the game, so this is the cost of building a choice list.

#include <benchmark/benchmark.h>

#include <QCborArray>
#include <QCborMap>
#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdio>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/requirements/requirement_rules.h"

namespace {

// Walks the bundle's tables for requirement expressions and the choices that carry them, then
// times RequirementRules on both against one fixed run. The corpus is built once from GameData and
// kept, so the bundle must be loaded before the first call to corpus(), which main sees to. The
// run is also built once, and the benchmarks read it through const references. A short list of
// handwritten expressions goes through the same evaluator and hint builder, so its figures can be
// set beside the bundle's.
struct Corpus {
  QStringList expressions;
  QList<QCborMap> choices;
};

// The presence of a key is enough: a choice whose requirement is empty or null still counts.
bool carries_requirement(const QCborMap& m) {
  return m.contains(QStringLiteral("requireFn")) || m.contains(QStringLiteral("require")) ||
         m.contains(QStringLiteral("requirement"));
}

// Depth first, keeping duplicates, so an expression used by ten choices is timed ten times, as
// often as the bundle holds it. A map with a requireFn whose nested array holds two maps with only
// `require` adds three choices and one expression.
void collect(const QCborValue& v, Corpus& out) {
  if (v.isMap()) {
    const QCborMap m = v.toMap();
    if (carries_requirement(m)) {
      out.choices << m;
      const QString fn = rec::str(m, QStringLiteral("requireFn"));
      if (!fn.isEmpty()) out.expressions << fn;
    }
    // A matching map is searched too, since further choices can be nested inside it.
    for (auto it = m.constBegin(); it != m.constEnd(); ++it) collect(it.value(), out);
  } else if (v.isArray()) {
    for (const QCborValue& e : v.toArray()) collect(e, out);
  }
}

const Corpus& corpus() {
  static const Corpus c = [] {
    Corpus out;
    const GameData& d = GameData::instance();
    // Wrapping each table in QCborValue gives the list one element type and lets collect() choose
    // between map and array. A table left out of this list is not measured.
    for (const QCborValue& table :
         {QCborValue(d.events), QCborValue(d.branch_events), QCborValue(d.rush_event), QCborValue(d.prison_events),
          QCborValue(d.wartime_events), QCborValue(d.GOVERNANCE_CARDS), QCborValue(d.TRADE_CARDS),
          QCborValue(d.HOME_ACTIONS), QCborValue(d.FIELD_ACTIONS), QCborValue(d.RUMOR_CARDS), QCborValue(d.VISITORS),
          QCborValue(d.COURT_CASES), QCborValue(d.CHAIN_CASES), QCborValue(d.DYNAMIC_EVENTS)})
      collect(table, out);
    std::printf("bundle: %lld requirement expressions, %lld choices with a requirement\n",
                static_cast<long long>(out.expressions.size()), static_cast<long long>(out.choices.size()));
    return out;
  }();
  return c;
}

// Set up once on the heap and never deleted, so no destructor runs for it at exit. The values are
// written after init_character, so they stand over whatever it sets.
GameState& run_state() {
  static GameState* s = [] {
    auto* state = new GameState;
    state->init_character(QStringLiteral("hanmen"));
    state->stats.insert(QStringLiteral("wentao"), 55);
    state->stats.insert(QStringLiteral("lizheng"), 38);
    state->attitudes.insert(QStringLiteral("minwang"), 62);
    state->city.insert(QStringLiteral("yinliang"), 800);
    state->city.insert(QStringLiteral("zhengji"), 120);
    state->private_silver = 120;
    state->tags << QStringLiteral("清流") << QStringLiteral("务实");
    state->items << QStringLiteral("dezheng_umbrella_1");
    state->keju_status = QStringLiteral("juren");
    return state;
  }();
  return *s;
}

// Forms the bundle may not use yet, so the figure covers every path.
const QStringList& written_forms() {
  // Read against run_state, the second form fails its left side (wentao 55 is below 60) and so
  // turns on hasItem, which the umbrella item satisfies.
  static const QStringList forms = {
      QStringLiteral("G.stats.wentao >= 40"),
      QStringLiteral("(G.stats.wentao >= 60 && G.stats.lizheng >= 40) || hasItem('dezheng_umbrella_1')"),
      QStringLiteral("G.tags.filter(x=>x==='清流').length>=2"),
      QStringLiteral("['a','b','dezheng_umbrella_1'].filter(x=>G.items.includes(x)).length>=1"),
      QStringLiteral("G.items.filter(x=>x.startsWith('dezheng_')).length>=3"),
      QStringLiteral("!hasDezhengMandate() && merit() >= 100"),
      QStringLiteral("G.historicalChains.ganshu.outcome === 'accepted'"),
      QStringLiteral("G.lastBranchChoice !== 'bifan' && G.attitudes.minwang >= 50"),
      QStringLiteral("G.tags.includes(\"务实\") || G.private_silver > 50"),
      QStringLiteral("stat('wulue') >= 30 && att(\"minwang\") < 80 && guozuo() === 0"),
  };
  return forms;
}

void BM_EvaluateBundleExpressions(benchmark::State& st) {
  const Corpus& c = corpus();
  const GameState& s = run_state();
  for (auto _ : st)
    for (const QString& e : c.expressions) benchmark::DoNotOptimize(RequirementRules::_evaluate_require_fn(s, e));
  // Counting expressions rather than passes gives a rate per expression, which stays comparable
  // when the bundle grows.
  st.SetItemsProcessed(st.iterations() * c.expressions.size());
}

void BM_DiceEligibilityBundleChoices(benchmark::State& st) {
  const Corpus& c = corpus();
  const GameState& s = run_state();
  for (auto _ : st)
    for (const QCborMap& ch : c.choices) benchmark::DoNotOptimize(RequirementRules::_parse_dice_eligibility(s, ch));
  st.SetItemsProcessed(st.iterations() * c.choices.size());
}

void BM_HintsBundleChoices(benchmark::State& st) {
  const Corpus& c = corpus();
  const GameState& s = run_state();
  for (auto _ : st) {
    for (const QCborMap& ch : c.choices) {
      // The requirement map is built inside the timed loop because the satisfied hints take it as
      // input; one item here therefore covers three calls.
      const QCborMap req = RequirementRules::_choice_requirement_map(ch);
      benchmark::DoNotOptimize(RequirementRules::_build_satisfied_hints(s, ch, req));
      benchmark::DoNotOptimize(RequirementRules::_build_require_fn_hints(rec::str(ch, QStringLiteral("requireFn"))));
    }
  }
  st.SetItemsProcessed(st.iterations() * c.choices.size());
}

void BM_EvaluateWrittenForms(benchmark::State& st) {
  const GameState& s = run_state();
  for (auto _ : st)
    for (const QString& e : written_forms()) benchmark::DoNotOptimize(RequirementRules::_evaluate_require_fn(s, e));
  st.SetItemsProcessed(st.iterations() * written_forms().size());
}

void BM_HintsWrittenForms(benchmark::State& st) {
  // These hints are built from the expression text alone, so no run state is needed.
  for (auto _ : st)
    for (const QString& e : written_forms()) benchmark::DoNotOptimize(RequirementRules::_build_require_fn_hints(e));
  st.SetItemsProcessed(st.iterations() * written_forms().size());
}

}  // namespace

BENCHMARK(BM_EvaluateBundleExpressions);
BENCHMARK(BM_DiceEligibilityBundleChoices);
BENCHMARK(BM_HintsBundleChoices);
BENCHMARK(BM_EvaluateWrittenForms);
BENCHMARK(BM_HintsWrittenForms);

int main(int argc, char** argv) {
  // Set before the load, so that paths asked of QStandardPaths from here on are test locations and
  // not the player's own.
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication app(argc, argv);
  if (!GameData::instance().load(QStringLiteral(HUANTU_SOURCE_ROOT "/content/game_content.json"))) return 1;
  // Builds the corpus now, so its line of counts is printed ahead of the benchmark results.
  corpus();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
