#pragma once
// Choice requirements: the expression matcher behind `requireFn`, the dice
// analysis of a choice, the die threshold of a shortfall and the hint texts.
//
// Everything reads the run state and the catalogue and keeps nothing between
// calls. The matcher is plain text matching over fixed forms: no script engine,
// recursion only on strictly shorter pieces and capped, and a text it cannot
// read is false (never an error).
//
// The definitions are split by concern:
//   requirement_eval.cpp   text helpers, number reader, the evaluator
//   dice_analysis.cpp      dice eligibility, threshold table, value and label lookups
//   requirement_hints.cpp  hidden and satisfied hints, condition phrases

#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class GameState;

// The dice information of a choice.
struct DiceInfo {
  bool eligible = false;
  int gap = 0;
  std::optional<int> target;     // absent on the evaluator path (users take 0)
  std::optional<QString> label;  // only on the requirement-map path
  std::optional<QString> key;    // only on the requirement-map path
  QList<int> multi_gaps;         // kept only with two or more numeric conditions
  QStringList multi_labels;
  QList<int> multi_targets;  // flat-list path only
  QStringList multi_keys;    // flat-list path only
};

struct DiceCheck {
  bool unlocked = true;
  DiceInfo dice;
};

struct DiceThreshold {
  int min = -99;  // lowest winning face of a six-sided die; -99 when no roll is needed
  QString dots;
  QString label;
  int level = 0;
};

// What the requirements read of the run that other parts of the game compute.
// Each hook defaults to the run state's own function; tests may swap one and
// restore_defaults() afterwards.
struct RequirementHooks {
  static std::function<qint64(const GameState&)>& governance_merit();
  // Reading the event may settle the emperor state, so these take the run mutably.
  static std::function<QCborMap(GameState&)>& current_event();
  static std::function<QCborMap(GameState&, int card_index)>& month_card_event();
  static void restore_defaults();
};

class RequirementRules {
 public:
  // A cost must be larger than this to lock a choice or show in its hints.
  static constexpr int CHOICE_REQUIREMENT_HINT_MIN_VALUE = 10;
  // Nesting deeper than this is not a requirement anybody writes: false.
  static constexpr int MAX_EXPRESSION_DEPTH = 32;

  // --- text helpers ---------------------------------------------------------
  static QString _strip_wrapping_parentheses(const QString& text);
  static QStringList _split_require_fn(const QString& text, const QString& separator);
  static QString _extract_call_string_argument(const QString& text);
  // Digits before the first ".", a "-" before the first non-zero digit flips the
  // sign, everything else skipped; saturates at the 64-bit range.
  static qint64 _read_number(const QString& text);

  // --- the evaluator --------------------------------------------------------
  static bool _evaluate_require_fn(const GameState& state, const QString& expr);
  static bool _evaluate_require_fn_condition(const GameState& state, const QString& condition);
  static bool _evaluate_stat_or_resource_condition(const GameState& state, const QString& condition);
  static bool _evaluate_last_branch_choice_condition(const GameState& state, const QString& condition);
  static bool _evaluate_tags_count_condition(const GameState& state, const QString& condition);
  static bool _evaluate_items_prefix_count_condition(const GameState& state, const QString& condition);
  static bool _evaluate_explicit_items_count_condition(const GameState& state, const QString& condition);
  static bool _evaluate_historical_chain_condition(const GameState& state, const QString& condition);

  // --- dice analysis and lookups --------------------------------------------
  static DiceCheck _parse_dice_eligibility(const GameState& state, const QCborMap& choice);
  static bool _require_fn_uses_boolean_state(const QString& expr);
  static DiceThreshold _calc_dice_threshold(int gap);
  static qint64 _get_stat_or_resource_value(const GameState& state, const QString& key);
  static QString _get_stat_label(const QString& key);
  // The screen passes its active month card (-1 when none).
  static bool _current_event_disables_choice_dice(GameState& state, int active_card_index);
  // The same switch read from the event itself.
  static bool _event_disables_choice_dice(const QCborMap& event);
  // The choice's requirement map: `require` when present (even empty), else `requirement`.
  static QCborMap _choice_requirement_map(const QCborMap& choice);
  // `value`, else `min`, else 0, as a whole number.
  static qint64 _requirement_threshold(const QCborMap& req);

  // --- hints ----------------------------------------------------------------
  static QString _build_hidden_hint(const QCborMap& choice, const QCborMap& req);
  static QString _build_satisfied_hints(const GameState& state, const QCborMap& ch, const QCborMap& req);
  static QStringList _filter_redundant_hints(const QStringList& parts);
  static bool _should_show_choice_requirement_value(qint64 value);
  static QStringList _build_require_fn_hints(const QString& req_fn);
  static QString _build_require_fn_single_hint(const QString& expr);
  static QString _format_require_fn_condition_hint(const QString& condition);
  static QString _format_numeric_condition_hint(const QString& text);
  static QString _format_historical_chain_hint(const QString& text);
  static QString _format_display_operator(const QString& op);
  static qint64 _extract_condition_number(const QString& text);
  static QString _extract_comparison_expected_text(const QString& text);

  static QString origin_name(const QString& id);
  static QString chain_name(const QString& id);
  static QString chain_outcome_name(const QString& id);

 private:
  static bool evaluate_at_depth(const GameState& state, const QString& expr, int depth);
  static QStringList require_fn_hints_at_depth(const QString& req_fn, int depth);
  static QString single_hint_at_depth(const QString& expr, int depth);
};
