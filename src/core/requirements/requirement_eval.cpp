// The requirement matcher: fixed textual forms joined by `||`, `&&` and
// parentheses, read straight off the text on every call.

#include <QCborValue>

#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/requirements/requirement_rules.h"
#include "core/requirements/requirement_text.h"

using namespace req_text;

namespace {

// Decides whether a `requireFn` text holds for the current state, reading GameState without
// changing it. The text loses its outer parentheses and is split at top level, first on `||` and
// then on `&&`, until single conditions remain. Each condition goes to a matcher that picks a form
// by the words it starts with or contains and passes it to the evaluator for that form. Numeric
// tests end in the comparison here, where an unknown operator is false, and a condition that fits
// no form is false too.
bool compare(qint64 current, QLatin1String op, qint64 number) {
  if (op == QLatin1String(">=")) return current >= number;
  if (op == QLatin1String("<=")) return current <= number;
  if (op == QLatin1String(">")) return current > number;
  if (op == QLatin1String("<")) return current < number;
  if (op == QLatin1String("===") || op == QLatin1String("==")) return current == number;
  if (op == QLatin1String("!==")) return current != number;
  return false;
}

// `prefix...` or `!prefix...` (blanks may follow the "!").
bool begins_with_call(const QString& c, QLatin1String prefix, bool* negated) {
  // `*negated` is written only when the prefix matches, so callers read it only after a true
  // result.
  if (c.startsWith(prefix)) {
    *negated = false;
    return true;
  }
  if (!c.startsWith(u'!')) return false;
  // Steps past the `!` and any blanks, so `! hasItem("x")` is recognised as well as
  // `!hasItem("x")`.
  qsizetype i = 1;
  while (i < c.size() && c[i].isSpace()) ++i;
  if (QStringView(c).mid(i).startsWith(prefix)) {
    *negated = true;
    return true;
  }
  return false;
}

// The `.length <op> n` tail of the count forms.
bool compare_count_tail(const QString& c, qint64 count, bool accept_double_equals) {
  // The 7 below is the length of `.length`; operator and number are looked for only after it,
  // which keeps the `=>` of the filter call out of the search.
  const qsizetype at = c.indexOf(QLatin1String(".length"));
  if (at < 0) return false;
  const QString tail = c.mid(at + 7);
  const QLatin1String op =
      accept_double_equals
          ? first_present(tail, {QLatin1String(">="), QLatin1String("<="), QLatin1String("==="),
                                 QLatin1String("=="), QLatin1String(">"), QLatin1String("<")})
          : first_present(tail, {QLatin1String(">="), QLatin1String("<="), QLatin1String("==="),
                                 QLatin1String(">"), QLatin1String("<")});
  // With `accept_double_equals` off, `.length==2` finds no operator and is false. Tag and
  // item-prefix counts pass false, the explicit item list passes true.
  if (op.isEmpty()) return false;
  const qint64 number = RequirementRules::_read_number(tail.mid(tail.indexOf(op) + op.size()));
  return compare(count, op, number);
}

// A missing key counts as 0, so `G.stats.x<5` holds for a stat that was never set.
qint64 map_value(const QCborMap& map, const QString& key) {
  return rec::to_integer(map.value(key), 0);
}

// A chain record field in the text form the comparison uses.
std::optional<QString> field_text(const QCborValue& v) {
  if (v.isInteger()) return QString::number(v.toInteger());
  if (v.isDouble()) {
    const double d = v.toDouble();
    // A whole-valued real is written without a fraction, so a stored 3.0 becomes `3` and equals
    // the expected text `3`, while 2.5 stays `2.5`.
    const qint64 whole = rec::to_integer(v);
    if (static_cast<double>(whole) == d) return QString::number(whole);
    return QString::number(d);
  }
  if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  if (v.isString()) return v.toString();
  // Missing values, null, lists and maps have no text form; the caller treats them as unequal to
  // whatever is expected.
  return std::nullopt;
}

}  // namespace

// --- text helpers -----------------------------------------------------------

QString RequirementRules::_strip_wrapping_parentheses(const QString& text) {
  // `((a))` becomes `a`, but `(a)&&(b)` stays whole because its first parenthesis closes before
  // the end. Stripping that one would leave `a)&&(b`.
  QString t = text.trimmed();
  while (t.startsWith(u'(') && t.endsWith(u')')) {
    int depth = 0;
    bool wraps = true;
    const qsizetype last = t.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
      if (t[i] == u'(') {
        ++depth;
      } else if (t[i] == u')') {
        --depth;
        // Depth back at 0 before the last character means the opening parenthesis belongs to an
        // inner group, not to the whole text.
        if (depth == 0 && i != last) {
          wraps = false;
          break;
        }
      }
    }
    if (!wraps) break;
    t = t.mid(1, t.size() - 2).trimmed();
  }
  return t;
}

// Cuts only where the separator stands outside quotes and parentheses: `a&&(b&&c)` gives `a` and
// `(b&&c)`. Callers test for two or more pieces to learn whether a cut was made.
QStringList RequirementRules::_split_require_fn(const QString& text, const QString& separator) {
  QStringList pieces;
  // An empty separator would match at once without moving `i`, and the loop would never end.
  if (separator.isEmpty()) return {text.trimmed()};
  const QStringView view(text);
  qsizetype depth = 0;
  QChar quote;
  qsizetype last_cut = 0;
  qsizetype i = 0;
  while (i < view.size()) {
    const QChar c = view[i];
    if (!quote.isNull()) {
      // A null `quote` means outside quotes. Only the same character closes a quote, so an
      // apostrophe inside double quotes is plain text.
      if (c == quote) quote = QChar();
      ++i;
      continue;
    }
    if (is_quote(c)) {
      quote = c;
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      // A surplus `)` must not push the depth below 0, or later separators at top level would no
      // longer be seen.
      if (depth > 0) --depth;
    } else if (depth == 0 && view.mid(i).startsWith(separator)) {
      pieces << view.mid(last_cut, i - last_cut).trimmed().toString();
      i += separator.size();
      last_cut = i;
      continue;
    }
    ++i;
  }
  // The rest is always added, so the result has at least one piece, and a trailing separator
  // yields an empty last one.
  pieces << view.mid(last_cut).trimmed().toString();
  return pieces;
}

// Takes everything from the first `(` to the last `)`, so `hasItem("a(b)")` yields `a(b)`. Without
// a proper pair the result is empty, which callers check.
QString RequirementRules::_extract_call_string_argument(const QString& text) {
  const qsizetype open = text.indexOf(u'(');
  if (open < 0) return {};
  const qsizetype close = text.lastIndexOf(u')');
  if (close <= open) return {};
  return strip_matching_quotes(text.mid(open + 1, close - open - 1).trimmed());
}

// Reads digits up to the first `.` and passes over other characters: `12)` gives 12, `3.9` gives
// 3, `-5` gives -5. Text without digits gives 0, so a failed read cannot be told from a real zero.
qint64 RequirementRules::_read_number(const QString& text) {
  const QStringView t = QStringView(text).trimmed();
  qsizetype end = t.indexOf(u'.');
  if (end < 0) end = t.size();
  bool negative = false;
  bool seen_nonzero = false;
  qint64 value = 0;
  for (qsizetype i = 0; i < end; ++i) {
    const QChar c = t[i];
    if (is_ascii_digit(c)) {
      const int digit = c.unicode() - u'0';
      if (digit != 0) seen_nonzero = true;
      value = accumulate_digit(value, digit);
    } else if (c == u'-' && !seen_nonzero) {
      // Each minus before the first nonzero digit flips the sign, so `--5` reads as 5; later ones
      // are ignored.
      negative = !negative;
    }
  }
  return negative ? -value : value;
}

// --- the evaluator ----------------------------------------------------------

bool RequirementRules::_evaluate_require_fn(const GameState& state, const QString& expr) {
  return evaluate_at_depth(state, expr, 0);
}

// Splitting on `||` before `&&` makes `&&` bind tighter: `a||b&&c` means a, or both b and c.
// Swapping the two blocks would change that meaning.
bool RequirementRules::evaluate_at_depth(const GameState& state, const QString& expr, int depth) {
  // Bounds the recursion on deeply nested text; a piece beyond the limit counts as not met.
  if (depth > MAX_EXPRESSION_DEPTH) return false;
  const QString text = _strip_wrapping_parentheses(expr);
  // Every piece of a split is shorter than the text it came from.
  if (text.contains(QLatin1String("||"))) {
    const QStringList alternatives = _split_require_fn(text, QStringLiteral("||"));
    // The `||` may stand only inside quotes or an inner group. Then the split returns one piece
    // and the text goes on to the `&&` step.
    if (alternatives.size() >= 2) {
      for (const QString& piece : alternatives)
        if (evaluate_at_depth(state, piece, depth + 1)) return true;
      return false;
    }
  }
  if (text.contains(QLatin1String("&&"))) {
    const QStringList terms = _split_require_fn(text, QStringLiteral("&&"));
    if (terms.size() >= 2) {
      for (const QString& piece : terms)
        if (!evaluate_at_depth(state, piece, depth + 1)) return false;
      return true;
    }
  }
  return _evaluate_require_fn_condition(state, text);
}

// The order of the tests matters, as several look for a word anywhere in the text while others
// look only at its start. A new form has to go ahead of any broader test that would also catch it.
bool RequirementRules::_evaluate_require_fn_condition(const GameState& state, const QString& condition) {
  const QString c = condition.trimmed();
  if (c.contains(QLatin1String("hasDezhengMandate"))) {
    const bool has = state.has_dezheng_mandate();
    // A `!` anywhere in the condition negates here, not just a leading one.
    return c.contains(u'!') ? !has : has;
  }
  // Only the bare name asks whether any chain is recorded; the dotted forms are handled last.
  if (c == QLatin1String("G.historicalChains")) return !state.historical_chains.isEmpty();
  if (c.contains(QLatin1String("G.tags.includes"))) {
    QString unbanged = c;
    unbanged.remove(u'!');
    const bool held = state.tags.contains(_extract_call_string_argument(unbanged));
    return c.startsWith(u'!') ? !held : held;
  }
  if (c.startsWith(QLatin1String("G.tags.filter(")) && c.contains(QLatin1String(".length")))
    return _evaluate_tags_count_condition(state, c);
  if (c.startsWith(QLatin1String("G.lastBranchChoice"))) return _evaluate_last_branch_choice_condition(state, c);
  bool negated = false;
  if (begins_with_call(c, QLatin1String("G.items.includes("), &negated)) {
    const QString id = _extract_call_string_argument(c);
    if (id.isEmpty()) return false;
    // `!=` on two booleans inverts the result when negated: `!hasItem("x")` holds exactly when x
    // is not held. An empty id is false in both forms, since it was rejected before.
    return negated != state.items.contains(id);
  }
  // The form `["a","b"].filter(x=>G.items.includes(x)).length>=1`. It starts with `[`, so the
  // plain item test above does not take it.
  if (c.startsWith(u'[') && c.contains(QLatin1String(".filter(")) &&
      c.contains(QLatin1String("G.items.includes(x)")) && c.contains(QLatin1String(".length")))
    return _evaluate_explicit_items_count_condition(state, c);
  if (c.startsWith(QLatin1String("G.items.filter(")) && c.contains(QLatin1String(".startsWith(")) &&
      c.contains(QLatin1String(".length")))
    return _evaluate_items_prefix_count_condition(state, c);
  if (begins_with_call(c, QLatin1String("hasItem("), &negated)) {
    const QString id = _extract_call_string_argument(c);
    if (id.isEmpty()) return false;
    return negated != state.items.contains(id);
  }
  // These prefixes must stand at the start, so a leading `!` before a numeric condition fits none
  // of them and the result is false.
  for (const QLatin1String prefix :
       {QLatin1String("G.stats."), QLatin1String("G.attitudes."), QLatin1String("G.city."),
        QLatin1String("G.private_silver"), QLatin1String("stat("), QLatin1String("att("),
        QLatin1String("merit()"), QLatin1String("guozuo()")}) {
    if (c.startsWith(prefix)) return _evaluate_stat_or_resource_condition(state, c);
  }
  if (c.startsWith(QLatin1String("G.historicalChains."))) return _evaluate_historical_chain_condition(state, c);
  return false;
}

bool RequirementRules::_evaluate_stat_or_resource_condition(const GameState& state, const QString& condition) {
  // `==` and `!=` are deliberately not operators here.
  const QLatin1String op =
      first_present(condition, {QLatin1String(">="), QLatin1String("<="), QLatin1String("==="),
                                QLatin1String("!=="), QLatin1String(">"), QLatin1String("<")});
  if (op.isEmpty()) return false;
  // What stands left of the operator picks the source and what follows gives the number, so
  // `stat("x")>=30` compares the stat x with 30.
  const QString left = condition.left(condition.indexOf(op)).trimmed();
  const qint64 number = _read_number(segment_after(condition, op));
  qint64 current = 0;
  if (left.startsWith(QLatin1String("G.private_silver"))) {
    current = state.private_silver;
  } else if (left.startsWith(QLatin1String("merit()"))) {
    current = RequirementHooks::governance_merit()(state);
  } else if (left.startsWith(QLatin1String("guozuo()"))) {
    current = state.get_guozuo_count();
  } else if (left.startsWith(QLatin1String("G.stats."))) {
    // The offsets 8, 12 and 7 are the lengths of the prefixes tested just above them; a changed
    // prefix needs its offset changed too.
    current = map_value(state.stats, left.mid(8).trimmed());
  } else if (left.startsWith(QLatin1String("G.attitudes."))) {
    current = map_value(state.attitudes, left.mid(12).trimmed());
  } else if (left.startsWith(QLatin1String("G.city."))) {
    current = map_value(state.city, left.mid(7).trimmed());
  } else if (left.startsWith(QLatin1String("stat("))) {
    current = map_value(state.stats, _extract_call_string_argument(left));
  } else if (left.startsWith(QLatin1String("att("))) {
    current = map_value(state.attitudes, _extract_call_string_argument(left));
  } else {
    return false;
  }
  return compare(current, op, number);
}

bool RequirementRules::_evaluate_last_branch_choice_condition(const GameState& state, const QString& condition) {
  const QLatin1String op = first_present(
      condition, {QLatin1String("==="), QLatin1String("!=="), QLatin1String("=="), QLatin1String("!=")});
  if (op.isEmpty()) return false;
  // The quotes come off because the stored choice is compared as bare text.
  const QString expected = without_quotes(segment_after(condition, op).trimmed());
  const bool equal = state.last_branch_choice == expected;
  // The strict and loose spellings act alike here; only a leading `!` of the operator turns the
  // result around.
  return op.startsWith(u'!') ? !equal : equal;
}

bool RequirementRules::_evaluate_tags_count_condition(const GameState& state, const QString& condition) {
  const std::optional<QString> tag = tags_filter_tag(condition);
  // Without a readable tag the condition fails at once. Counting 0 instead would let `.length<1`
  // succeed on malformed text.
  if (!tag || tag->isEmpty()) return false;
  return compare_count_tail(condition, state.tags.count(*tag), false);
}

bool RequirementRules::_evaluate_items_prefix_count_condition(const GameState& state, const QString& condition) {
  const qsizetype at = condition.indexOf(QLatin1String("startsWith("));
  if (at < 0) return false;
  const qsizetype start = at + 11;
  // The argument ends at the first `)` after `startsWith(`, so a prefix cannot itself contain one.
  const qsizetype close = condition.indexOf(u')', start);
  if (close < 0) return false;
  const QString prefix = strip_matching_quotes(condition.mid(start, close - start).trimmed());
  // Each id starts with the empty prefix, so letting it through would count the whole inventory.
  if (prefix.isEmpty()) return false;
  qint64 count = 0;
  for (const QString& id : state.items)
    if (id.startsWith(prefix)) ++count;
  return compare_count_tail(condition, count, false);
}

bool RequirementRules::_evaluate_explicit_items_count_condition(const GameState& state, const QString& condition) {
  if (!condition.startsWith(u'[')) return false;
  const qsizetype close = condition.indexOf(u']');
  if (close < 0) return false;
  // The text between the brackets is walked by hand: blanks and commas are skipped, quoted ids are
  // collected, and anything else or an unclosed quote fails the whole condition.
  const QStringView body = QStringView(condition).mid(1, close - 1);
  QStringList ids;
  qsizetype i = 0;
  while (i < body.size()) {
    const QChar c = body[i];
    if (c == u',' || c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
      ++i;
    } else if (is_quote(c)) {
      const qsizetype end = body.indexOf(c, i + 1);
      if (end < 0) return false;
      // An empty pair of quotes is passed over and not collected as an id.
      if (end > i + 1) ids << body.mid(i + 1, end - i - 1).toString();
      i = end + 1;
    } else {
      return false;
    }
  }
  if (ids.isEmpty()) return false;
  qint64 count = 0;
  // Counts list entries, not distinct ids: `["a","a"]` gives 2 when a is held.
  for (const QString& id : ids)
    if (state.items.contains(id)) ++count;
  return compare_count_tail(condition, count, true);
}

bool RequirementRules::_evaluate_historical_chain_condition(const GameState& state, const QString& condition) {
  QString body = condition;
  body.remove(QLatin1String("G.historicalChains."));
  // The first dot after the prefix separates the chain id from the field comparison.
  const qsizetype dot = body.indexOf(u'.');
  const QString id = (dot < 0 ? body : body.left(dot)).trimmed();
  if (id.isEmpty()) return false;
  const QCborValue record = state.historical_chains.value(id);
  // Tested before any operator is read, so even a `!==` condition is false for a chain with no
  // record.
  if (record.isUndefined() || record.isNull()) return false;
  // The id alone asks only whether the chain has a record, whatever that record contains.
  if (body == id) return true;
  if (dot < 0) return false;
  const QString field_expr = body.mid(dot + 1);
  // `==` is not accepted here.
  const QLatin1String op =
      first_present(field_expr, {QLatin1String("!=="), QLatin1String("==="), QLatin1String(">="),
                                 QLatin1String("<="), QLatin1String(">"), QLatin1String("<")});
  if (op.isEmpty()) return false;
  const QString field = field_expr.left(field_expr.indexOf(op)).trimmed();
  const QString expected = without_quotes(segment_after(field_expr, op).trimmed());
  // A record that is not a map has no fields; the undefined value then fails `===` and satisfies
  // `!==`.
  const QCborValue value = record.isMap() ? record.toMap().value(field) : QCborValue();
  if (op == QLatin1String("===") || op == QLatin1String("!==")) {
    // Equality works on text, so a stored number 3 equals both `3` and `"3"`.
    const std::optional<QString> text = field_text(value);
    const bool equal = text && *text == expected;
    return op == QLatin1String("===") ? equal : !equal;
  }
  // An ordering test on a missing or non-numeric field (the history list) is false.
  if (!rec::is_number(value)) return false;
  // The stored value is truncated before the test: 2.9 reads as 2, so `> 2` does not hold.
  return compare(rec::to_integer(value), op, _read_number(expected));
}
