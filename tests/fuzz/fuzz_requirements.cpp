// Requirement texts straight from the fuzzer: the matcher, the dice analysis
// and the hints must answer every text without crashing, and what they
// answer must stay in range.

#include <QCborArray>
#include <QCborMap>
#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdint>
#include <cstdlib>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/requirements/requirement_rules.h"

namespace {

// Labels exist for wentao, wulue, minwang, private_silver and yinliang, which the state below also
// sets; zhengji is set there without a label here.
const char kBundle[] = R"j({
  "stat_labels": {"wentao": "文韬", "wulue": "武略", "private_silver": "私银"},
  "att_labels": {"minwang": "民望"},
  "city_stat_keys": ["nongsang", "shangmao", "baigong", "wenjiao", "chengfang"],
  "city_stat_labels": {"nongsang": "农桑", "yinliang": "库银"},
  "item_defs": {"a": {"name": "玉佩"}}
})j";

// Built once by the initializer and shared by every input, which reads it through a const
// reference.
GameState* g_state = nullptr;

// Aborts instead of using assert, which NDEBUG would remove; the fuzzer reports the abort as a
// crash and keeps the input.
void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Keeps standard paths resolved from here on away from the user's own folders.
  QStandardPaths::setTestModeEnabled(true);
  // Static, so the application object outlives this call and is there for every input.
  static QCoreApplication app(*argc, *argv);
  GameData::instance().load_text(QByteArray(kBundle), QStringLiteral("fuzz"));
  g_state = new GameState;
  GameState& s = *g_state;
  s.stats.insert(QStringLiteral("wentao"), 70);
  s.stats.insert(QStringLiteral("wulue"), 30);
  s.attitudes.insert(QStringLiteral("minwang"), 20);
  s.city.insert(QStringLiteral("yinliang"), 500);
  s.city.insert(QStringLiteral("zhengji"), 150);
  s.private_silver = 80;
  s.tags = {QStringLiteral("t"), QStringLiteral("t"), QStringLiteral("a||b")};
  // The bundle defines "a" but not the second id, so the state holds both a known and an unknown
  // item.
  s.items = {QStringLiteral("a"), QStringLiteral("dezheng_umbrella_1")};
  s.keju_status = QStringLiteral("juren");
  s.last_branch_choice = QStringLiteral("x");
  QCborMap chain;
  chain.insert(QStringLiteral("outcome"), QStringLiteral("accepted"));
  chain.insert(QStringLiteral("chapter"), 2);
  chain.insert(QStringLiteral("history"), QCborArray{QStringLiteral("accepted")});
  // Comes after the map is filled: keys added to chain later would not reach the state.
  s.historical_chains.insert(QStringLiteral("ganshu"), chain);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Invalid UTF-8 turns into replacement characters, so any bytes give a usable string; size 0
  // gives an empty one.
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const GameState& state = *g_state;
  using R = RequirementRules;

  const bool holds = R::_evaluate_require_fn(state, text);
  R::_evaluate_require_fn_condition(state, text);

  QCborMap choice;
  choice.insert(QStringLiteral("requireFn"), text);
  choice.insert(QStringLiteral("hidden"), true);
  const DiceCheck dice = R::_parse_dice_eligibility(state, choice);
  // A choice that is already unlocked must not offer a roll as well.
  check(!(dice.unlocked && dice.dice.eligible));
  check(!dice.dice.eligible || dice.dice.gap > 0);
  // The dice parse must agree with the plain matcher for boolean-state texts and those with "<";
  // for other texts a difference is accepted.
  if (R::_require_fn_uses_boolean_state(text) || text.contains(u'<')) check(dice.unlocked == holds);
  for (const QList<int>* list : {&dice.dice.multi_gaps, &dice.dice.multi_targets})
    check(list->isEmpty() || list->size() >= 2);
  // Runs even when no roll is eligible, so the threshold must stay in range for whatever gap the
  // parse left.
  const DiceThreshold threshold = R::_calc_dice_threshold(dice.dice.gap);
  check(threshold.level >= 0 && threshold.level <= 5);
  check(threshold.dots.isEmpty() || threshold.dots.size() == 5);

  // The results of these calls are dropped: they only have to return.
  R::_build_hidden_hint(choice, {});
  R::_format_require_fn_condition_hint(text);
  R::_format_historical_chain_hint(text);
  R::_extract_condition_number(text);
  R::_read_number(text);
  // Splitting an empty text still gives one empty part. The filter may drop hints but must not add
  // any.
  const QStringList parts = text.split(u'\n');
  check(R::_filter_redundant_hints(parts).size() <= parts.size());
  return 0;
}
