// Whether a choice is open, locked, or locked but open to a dice attempt, and
// how hard that attempt is.

#include <algorithm>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/requirements/requirement_rules.h"
#include "core/requirements/requirement_text.h"

using namespace req_text;

namespace {

// Works out whether a choice is unlocked and, when it is not, how far the state falls short, and
// maps such a gap to a difficulty level. The parser lets a requirement map decide first, falls
// back to the `requireFn` text, and records target, gap and labels in a DiceCheck. Merit and the
// two event reads go through replaceable hooks kept in function-local statics, so a replacement
// stays in force for later callers until the defaults are restored. A separate check reads the
// event flag that switches dice off.
qint64 default_governance_merit(const GameState& state) { return state.get_governance_merit(); }

QCborMap default_current_event(GameState& state) { return state.get_current_event(); }
QCborMap default_month_card_event(GameState& state, int card_index) {
  return state.get_month_card_event(card_index);
}

}  // namespace

// Returns a reference to the static itself, so assigning to the result of the call installs a
// replacement; the other two hooks work the same way.
std::function<qint64(const GameState&)>& RequirementHooks::governance_merit() {
  static std::function<qint64(const GameState&)> hook = default_governance_merit;
  return hook;
}

std::function<QCborMap(GameState&)>& RequirementHooks::current_event() {
  static std::function<QCborMap(GameState&)> hook = default_current_event;
  return hook;
}

std::function<QCborMap(GameState&, int)>& RequirementHooks::month_card_event() {
  static std::function<QCborMap(GameState&, int)> hook = default_month_card_event;
  return hook;
}

// The hooks outlive whoever replaced them, so code that swaps one in has to call this to get the
// GameState reads back.
void RequirementHooks::restore_defaults() {
  governance_merit() = default_governance_merit;
  current_event() = default_current_event;
  month_card_event() = default_month_card_event;
}

// The presence of `require` decides, not its content: an empty `require` map still hides a filled
// `requirement`.
QCborMap RequirementRules::_choice_requirement_map(const QCborMap& choice) {
  const QString key = choice.contains(QStringLiteral("require")) ? QStringLiteral("require")
                                                                  : QStringLiteral("requirement");
  return rec::map(choice, key);
}

// `value` wins over `min` unless it is absent or null, so {value: 0, min: 30} gives 0. With
// neither key the threshold is 0.
qint64 RequirementRules::_requirement_threshold(const QCborMap& req) {
  const QCborValue value = req.value(QStringLiteral("value"));
  if (!value.isUndefined() && !value.isNull()) return rec::to_integer(value);
  return rec::integer(req, QStringLiteral("min"));
}

// A plain substring test over the whole text: one such word in any term sends the entire
// expression to the evaluator without dice. `G.stats.x>=5 && hasItem("y")` is therefore never
// rolled for, even when only the stat is short.
bool RequirementRules::_require_fn_uses_boolean_state(const QString& expr) {
  for (const QLatin1String word :
       {QLatin1String("hasItem"), QLatin1String("G.items"), QLatin1String("G.historicalChains"),
        QLatin1String("G.tags.filter"), QLatin1String("G.lastBranchChoice"), QLatin1String("stat("),
        QLatin1String("att("), QLatin1String("guozuo()"), QLatin1String("hasDezhengMandate")}) {
    if (expr.contains(word)) return true;
  }
  return false;
}

// A map with target 40 against a current 28 gives locked, eligible and gap 12. A met map still
// carries its target, label and key, but leaves the gap and eligibility as DiceCheck starts them.
DiceCheck RequirementRules::_parse_dice_eligibility(const GameState& state, const QCborMap& choice) {
  DiceCheck out;
  const QCborMap req = _choice_requirement_map(choice);
  if (!req.isEmpty()) {
    // A requirement map decides alone; a `requireFn` beside it is not read.
    const QString key = rec::str(req, QStringLiteral("stat"));
    const qint64 target = _requirement_threshold(req);
    const qint64 current = _get_stat_or_resource_value(state, key);
    out.dice.target = rec::clamp_int(target);
    out.dice.label = _get_stat_label(key);
    out.dice.key = key;
    if (current >= target) {
      out.unlocked = true;
    } else {
      out.unlocked = false;
      out.dice.eligible = true;
      // The difference is taken in 64 bits and narrowed afterwards; narrowing the operands first
      // could change the gap.
      out.dice.gap = rec::clamp_int(saturating_sub(target, current));
    }
    return out;
  }

  const QString fn = rec::str(choice, QStringLiteral("requireFn"));
  // The flat reading below knows one joiner and lower bounds only. A `<` or a mix of `&&` and `||`
  // needs the full evaluator, which gives a yes or no but no gap.
  if (_require_fn_uses_boolean_state(fn) || fn.contains(u'<') ||
      (fn.contains(QLatin1String("&&")) && fn.contains(QLatin1String("||")))) {
    // Never open to dice.
    out.unlocked = _evaluate_require_fn(state, fn);
    return out;
  }

  // The flat list: a plain split, no grouping, no quoting.
  const bool any_of = fn.contains(QLatin1String("||"));
  // A text without either joiner comes back as one piece. For a choice without any requirement
  // that piece is empty, matches no table, and the choice ends up unlocked.
  const QStringList pieces = fn.split(any_of ? QLatin1String("||") : QLatin1String("&&"));
  bool any_success = false;
  // Set by a tag or status piece that does not hold. In an `&&` list it later rules out dice
  // whatever the numeric gaps are; an `||` list does not consult it.
  bool flag_failed = false;
  // Empty means that no numeric piece fell short, which a plain 0 could not express. An `||` list
  // uses the smallest shortfall, since one success is enough, and an `&&` list the largest.
  std::optional<qint64> smallest_shortfall;
  std::optional<qint64> largest_shortfall;
  std::optional<qint64> largest_target;
  // These four lists run parallel: each numeric piece of an `&&` list appends one entry to all of
  // them, with gap 0 when it is already met. Appending to one alone would shift labels against
  // gaps.
  QList<int> multi_gaps;
  QStringList multi_labels;
  QList<int> multi_targets;
  QStringList multi_keys;

  for (const QString& raw : pieces) {
    const QString piece = raw.trimmed();
    if (piece.contains(QLatin1String("G.tags"))) {
      // Only the double-quoted call is unwrapped.
      QString tag = piece;
      // Strips `!G.tags.includes("x")` down to `x`; the negation is read from the untouched
      // `piece` afterwards.
      tag.remove(u'!');
      tag.remove(QLatin1String("G.tags.includes(\""));
      tag.remove(QLatin1String("\")"));
      const bool held = state.tags.contains(tag);
      const bool ok = piece.contains(u'!') ? !held : held;
      (ok ? any_success : flag_failed) = true;
      continue;
    }
    if (piece.contains(QLatin1String("G.keju_status"))) {
      // Without `==` the piece cannot be read; it fails rather than opening the choice.
      bool ok = false;
      if (piece.contains(QLatin1String("=="))) {
        const QString expected =
            without_quotes_and_closers(segment_after(piece, QLatin1String("=="))).trimmed();
        ok = state.keju_status == expected;
      }
      (ok ? any_success : flag_failed) = true;
      continue;
    }
    enum class Table { attitudes, city, silver, merit, stats };
    Table table;
    if (piece.contains(QLatin1String("G.attitudes"))) table = Table::attitudes;
    else if (piece.contains(QLatin1String("G.city"))) table = Table::city;
    else if (piece.contains(QLatin1String("G.private_silver"))) table = Table::silver;
    else if (piece.contains(QLatin1String("merit()"))) table = Table::merit;
    else if (piece.contains(QLatin1String("G.stats"))) table = Table::stats;
    else continue;  // neither succeeds nor fails

    // Every `>=` and every `>` separates: `>` reads as `>=` here.
    QString split_text = piece;
    // `G.stats.x>=30` becomes `G.stats.x>30` and splits into two sides. A piece with no such
    // separator is skipped and counts neither way.
    split_text.replace(QLatin1String(">="), QLatin1String(">"));
    const QStringList sides = split_text.split(u'>');
    if (sides.size() < 2) continue;
    QString key;
    qint64 current = 0;
    if (table == Table::silver) {
      key = QStringLiteral("private_silver");
      current = state.private_silver;
    } else if (table == Table::merit) {
      key = QStringLiteral("merit");
      current = RequirementHooks::governance_merit()(state);
    } else {
      // `G.stats.x` splits into `G`, `stats` and `x`, so the key is the third part; with fewer
      // parts there is no key to look up.
      const QStringList dotted = sides[0].split(u'.');
      if (dotted.size() < 3) continue;
      key = dotted[2];
      key.remove(u')');
      key = key.trimmed();
      const QCborMap& values = table == Table::attitudes ? state.attitudes
                               : table == Table::city    ? state.city
                                                         : state.stats;
      // A key missing from its table reads as 0.
      current = rec::to_integer(values.value(key));
    }
    // The target is everything after the first separator, later ones included.
    const qint64 target = _read_number(split_text.mid(split_text.indexOf(u'>') + 1));
    // Zero or negative when the piece is met, which is why the multi list raises it to 0 before
    // storing it.
    const qint64 shortfall = saturating_sub(target, current);
    if (current >= target) {
      any_success = true;
    } else {
      // `value_or(shortfall)` lets the first failing piece seed the minimum and the maximum.
      smallest_shortfall = std::min(smallest_shortfall.value_or(shortfall), shortfall);
      largest_shortfall = std::max(largest_shortfall.value_or(shortfall), shortfall);
      largest_target = std::max(largest_target.value_or(target), target);
    }
    if (!any_of) {
      multi_gaps << rec::clamp_int(std::max<qint64>(0, shortfall));
      multi_labels << (table == Table::merit ? QStringLiteral("政绩") : _get_stat_label(key));
      multi_targets << rec::clamp_int(target);
      multi_keys << key;
    }
  }

  if (any_of) {
    // One success opens an `||` list. Without one, dice need at least one numeric shortfall; if
    // only tags or statuses failed, the choice is locked with no attempt.
    out.unlocked = any_success;
    if (!out.unlocked && smallest_shortfall) {
      out.dice.eligible = true;
      out.dice.gap = rec::clamp_int(*smallest_shortfall);
    }
  } else if (flag_failed) {
    out.unlocked = false;
  } else if (largest_shortfall) {
    // With a at 10 and b at 15, `G.stats.a>=30&&G.stats.b>=20` falls short by 20 and 5, so the gap
    // is 20, the target 30 and the multi gaps are 20 and 5.
    out.unlocked = false;
    out.dice.eligible = true;
    out.dice.gap = rec::clamp_int(*largest_shortfall);
  } else {
    out.unlocked = true;
  }
  // Runs for locked and unlocked results alike; the target is 0 when no numeric piece fell short.
  out.dice.target = rec::clamp_int(largest_target.value_or(0));
  // The multi fields are filled only from two numeric conditions up; a single one is described by
  // gap and target alone.
  if (multi_gaps.size() >= 2) out.dice.multi_gaps = multi_gaps;
  if (multi_labels.size() >= 2) out.dice.multi_labels = multi_labels;
  if (multi_targets.size() >= 2) out.dice.multi_targets = multi_targets;
  if (multi_keys.size() >= 2) out.dice.multi_keys = multi_keys;
  return out;
}

// Gap 12 passes over the rows ending at 0 and 5 and stops at 15, giving level 2 and minimum 3.
DiceThreshold RequirementRules::_calc_dice_threshold(int gap) {
  struct Row {
    int up_to;
    int min;
    const char16_t* label;
  };
  static const Row rows[] = {
      {0, -99, u"已达标"}, {5, 2, u"几无悬念"}, {15, 3, u"尚有把握"},
      {25, 4, u"胜负难料"}, {35, 5, u"九死一生"},
  };
  DiceThreshold out;
  // These defaults stand for gaps above 35, which match no row.
  int level = 5;
  out.min = 6;
  out.label = QStringLiteral("天命难违");
  // The first matching row wins, so the rows must stay in ascending order, and the bound of 5 must
  // follow the number of rows.
  for (int i = 0; i < 5; ++i) {
    if (gap <= rows[i].up_to) {
      level = i;
      out.min = rows[i].min;
      out.label = QString::fromUtf16(rows[i].label);
      break;
    }
  }
  out.level = level;
  // Level 0 leaves the dots empty; other levels always give five characters, such as ●●○○○ for
  // level 2.
  if (level > 0) out.dots = QString(level, u'●') + QString(5 - level, u'○');
  return out;
}

// A fixed search order: a key present in attitudes shadows the same key in city and stats. A key
// found nowhere reads as 0.
qint64 RequirementRules::_get_stat_or_resource_value(const GameState& state, const QString& key) {
  if (key == QLatin1String("private_silver")) return state.private_silver;
  if (state.attitudes.contains(key)) return rec::to_integer(state.attitudes.value(key));
  if (state.city.contains(key)) return rec::to_integer(state.city.value(key));
  return rec::to_integer(state.stats.value(key));
}

// The first table holding the key wins, in the order stats, attitudes, city. A key without a label
// is shown as it is.
QString RequirementRules::_get_stat_label(const QString& key) {
  const GameData& data = GameData::instance();
  for (const QCborMap* table : {&data.STAT_LABELS, &data.ATT_LABELS, &data.CITY_STAT_LABELS}) {
    if (table->contains(key)) return rec::to_str(table->value(key), key);
  }
  return key;
}

// `active_card_index` matters only in governance mode. The state is not const because the event
// hooks take a mutable reference.
bool RequirementRules::_current_event_disables_choice_dice(GameState& state, int active_card_index) {
  const QCborMap event = state.is_governance_mode()
                             ? RequirementHooks::month_card_event()(state, active_card_index)
                             : RequirementHooks::current_event()(state);
  return _event_disables_choice_dice(event);
}

// An event without the flag, or an empty event, leaves dice allowed.
bool RequirementRules::_event_disables_choice_dice(const QCborMap& event) {
  return rec::boolean(event, QStringLiteral("isActEnding"));
}
