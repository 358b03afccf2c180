// Which requirement texts the game reads as written. The matcher never fails on
// a text it does not understand: such a condition is simply false (or, on the
// lock's plain list, ignored). This is the other side of that leniency, for the
// content check: it names every condition that would be silently false, ignored
// or read differently from the way it is written.

#include <QRegularExpression>

#include "requirement_forms.h"

#include "core/requirements/requirement_rules.h"
#include "core/requirements/requirement_text.h"

using namespace req_text;

namespace {

bool is_integer_literal(const QString& text) { return parse_whole_number(QStringView(text).trimmed()).has_value(); }

// `!` then blanks then the call, or the call alone.
bool begins_with_maybe_negated(const QString& c, QLatin1String prefix) {
  if (c.startsWith(prefix)) return true;
  if (!c.startsWith(u'!')) return false;
  return c.mid(1).trimmed().startsWith(prefix);
}

// A call form `name(arg)` with an argument and nothing after the closing ")".
bool is_single_call(const QString& c, QLatin1String prefix) {
  const QString body = c.startsWith(u'!') ? c.mid(1).trimmed() : c;
  if (!body.startsWith(prefix) || !body.endsWith(u')')) return false;
  // The argument is what the matcher takes: between the first "(" and the last ")".
  const QString arg = RequirementRules::_extract_call_string_argument(body);
  if (arg.isEmpty()) return false;
  // One call only: the closing ")" of the prefix's call is the last character.
  const QString inner = body.mid(prefix.size(), body.size() - prefix.size() - 1).trimmed();
  return !inner.contains(u')') || (inner.size() >= 2 && is_quote(inner.front()) && inner.back() == inner.front());
}

// The `.length <op> n` tail: an operator the form accepts and a whole number.
bool count_tail_ok(const QString& c, bool accept_double_equals) {
  const qsizetype at = c.indexOf(QLatin1String(".length"));
  if (at < 0) return false;
  const QString tail = c.mid(at + 7);
  const QLatin1String op =
      accept_double_equals
          ? first_present(tail, {QLatin1String(">="), QLatin1String("<="), QLatin1String("==="),
                                 QLatin1String("=="), QLatin1String(">"), QLatin1String("<")})
          : first_present(tail, {QLatin1String(">="), QLatin1String("<="), QLatin1String("==="),
                                 QLatin1String(">"), QLatin1String("<")});
  if (op.isEmpty()) return false;
  return is_integer_literal(tail.mid(tail.indexOf(op) + op.size()));
}

bool explicit_item_list_ok(const QString& c) {
  const qsizetype close = c.indexOf(u']');
  if (close < 0) return false;
  const QString list = c.mid(1, close - 1);
  int ids = 0;
  qsizetype i = 0;
  while (i < list.size()) {
    const QChar ch = list[i];
    if (ch == u',' || ch.isSpace()) {
      ++i;
      continue;
    }
    if (!is_quote(ch)) return false;
    const qsizetype end = list.indexOf(ch, i + 1);
    if (end < 0) return false;
    if (end > i + 1) ++ids;
    i = end + 1;
  }
  return ids > 0;
}

bool numeric_ok(const QString& c) {
  const QLatin1String op = first_present(c, {QLatin1String(">="), QLatin1String("<="), QLatin1String("==="),
                                             QLatin1String("!=="), QLatin1String(">"), QLatin1String("<")});
  if (op.isEmpty()) return false;
  const QString left = c.left(c.indexOf(op)).trimmed();
  if (!is_integer_literal(segment_after(c, op))) return false;
  for (const QLatin1String exact : {QLatin1String("G.private_silver"), QLatin1String("merit()"),
                                    QLatin1String("guozuo()")}) {
    if (left.startsWith(exact)) return left == exact;
  }
  for (const QLatin1String table : {QLatin1String("G.stats."), QLatin1String("G.attitudes."), QLatin1String("G.city.")}) {
    if (left.startsWith(table)) {
      static const QRegularExpression key(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
      return key.match(left.mid(table.size()).trimmed()).hasMatch();
    }
  }
  // stat('k') / att('k'): one call, nothing else on the left.
  return is_single_call(left, QLatin1String("stat(")) || is_single_call(left, QLatin1String("att("));
}

bool chain_ok(const QString& c) {
  QString body = c;
  body.remove(QLatin1String("G.historicalChains."));
  const qsizetype dot = body.indexOf(u'.');
  const QString id = (dot < 0 ? body : body.left(dot)).trimmed();
  if (id.isEmpty()) return false;
  if (body == id) return true;
  if (dot < 0) return false;
  const QString field_expr = body.mid(dot + 1);
  const QLatin1String op = first_present(field_expr, {QLatin1String("!=="), QLatin1String("==="), QLatin1String(">="),
                                                      QLatin1String("<="), QLatin1String(">"), QLatin1String("<")});
  if (op.isEmpty()) return false;
  const QString field = field_expr.left(field_expr.indexOf(op)).trimmed();
  const QString expected = without_quotes(segment_after(field_expr, op).trimmed());
  if (field.isEmpty() || expected.isEmpty()) return false;
  if (op == QLatin1String("===") || op == QLatin1String("!==")) return true;
  return is_integer_literal(expected);
}

// One condition against the evaluator's table, rows in the evaluator's order.
bool condition_known(const QString& raw) {
  const QString c = raw.trimmed();
  if (c.isEmpty()) return false;
  // 1. Nothing but the call (and a "!") is read; anything more is ignored.
  if (c.contains(QLatin1String("hasDezhengMandate"))) {
    QString bare = c;
    bare.remove(u'!');
    bare.remove(u' ');
    return bare == QLatin1String("hasDezhengMandate()") && (!c.contains(u'!') || c.startsWith(u'!'));
  }
  // 2.
  if (c == QLatin1String("G.historicalChains")) return true;
  // 3. Only a leading "!" negates; any other "!" is dropped from the tag.
  if (c.contains(QLatin1String("G.tags.includes"))) {
    if (c.mid(1).contains(u'!')) return false;
    return is_single_call(c, QLatin1String("G.tags.includes("));
  }
  // 4.
  if (c.startsWith(QLatin1String("G.tags.filter(")) && c.contains(QLatin1String(".length"))) {
    const std::optional<QString> tag = tags_filter_tag(c);
    return tag && !tag->isEmpty() && count_tail_ok(c, false);
  }
  // 5. `==` and `!=` are operators of this form.
  if (c.startsWith(QLatin1String("G.lastBranchChoice"))) {
    const QLatin1String op = first_present(c, {QLatin1String("==="), QLatin1String("!=="), QLatin1String("=="),
                                               QLatin1String("!=")});
    if (op.isEmpty()) return false;
    if (c.left(c.indexOf(op)).trimmed() != QLatin1String("G.lastBranchChoice")) return false;
    return !without_quotes(segment_after(c, op).trimmed()).isEmpty();
  }
  // 6, 9.
  if (begins_with_maybe_negated(c, QLatin1String("G.items.includes(")))
    return is_single_call(c, QLatin1String("G.items.includes("));
  // 7.
  if (c.startsWith(u'[') && c.contains(QLatin1String(".filter(")) && c.contains(QLatin1String("G.items.includes(x)")) &&
      c.contains(QLatin1String(".length")))
    return explicit_item_list_ok(c) && count_tail_ok(c, true);
  // 8.
  if (c.startsWith(QLatin1String("G.items.filter(")) && c.contains(QLatin1String(".startsWith(")) &&
      c.contains(QLatin1String(".length"))) {
    const qsizetype start = c.indexOf(QLatin1String("startsWith(")) + 11;
    const qsizetype close = c.indexOf(u')', start);
    if (close < 0) return false;
    return !strip_matching_quotes(c.mid(start, close - start).trimmed()).isEmpty() && count_tail_ok(c, false);
  }
  if (begins_with_maybe_negated(c, QLatin1String("hasItem("))) return is_single_call(c, QLatin1String("hasItem("));
  // 10. `==` and `!=` are not operators here: such a condition is false.
  for (const QLatin1String prefix :
       {QLatin1String("G.stats."), QLatin1String("G.attitudes."), QLatin1String("G.city."),
        QLatin1String("G.private_silver"), QLatin1String("stat("), QLatin1String("att("), QLatin1String("merit()"),
        QLatin1String("guozuo()")}) {
    if (c.startsWith(prefix)) return numeric_ok(c);
  }
  // 11. `==` is not accepted either.
  if (c.startsWith(QLatin1String("G.historicalChains."))) return chain_ok(c);
  // 12. Anything else, including a "!" before a form that does not read it.
  return false;
}

void collect_unknown(const QString& expr, int depth, QStringList& out) {
  if (depth > RequirementRules::MAX_EXPRESSION_DEPTH) {
    out << expr.trimmed();
    return;
  }
  const QString text = RequirementRules::_strip_wrapping_parentheses(expr);
  for (const QString& separator : {QStringLiteral("||"), QStringLiteral("&&")}) {
    const QStringList pieces = RequirementRules::_split_require_fn(text, separator);
    if (pieces.size() >= 2) {
      for (const QString& piece : pieces) collect_unknown(piece, depth + 1, out);
      return;
    }
  }
  if (!condition_known(text)) out << text;
}

// The lock's plain list (no grouping, no quoting): what it ignores or can never satisfy.
void collect_flat_unreadable(const QString& fn, QStringList& out) {
  const bool any_of = fn.contains(QLatin1String("||"));
  const QStringList pieces = fn.split(any_of ? QLatin1String("||") : QLatin1String("&&"));
  static const QRegularExpression tag_form(QStringLiteral(R"(^!?\s*G\.tags\.includes\("[^"]+"\)$)"));
  static const QRegularExpression keju_form(QStringLiteral(R"(^G\.keju_status\s*==\s*(['"])?\w+\1$)"));
  static const QRegularExpression numeric_form(QStringLiteral(
      R"(^\(?\s*(G\.stats\.\w+|G\.attitudes\.\w+|G\.city\.\w+|G\.private_silver|merit\(\))\s*>=?\s*-?\d+\s*\)?$)"));
  for (const QString& raw : pieces) {
    const QString piece = raw.trimmed();
    bool ok = false;
    if (piece.contains(QLatin1String("G.tags"))) ok = tag_form.match(piece).hasMatch();
    else if (piece.contains(QLatin1String("G.keju_status"))) ok = keju_form.match(piece).hasMatch();
    else ok = numeric_form.match(piece).hasMatch();
    if (!ok) out << piece;
  }
}

}  // namespace

bool requirement_forms::is_known_form(const QString& condition) {
  QStringList unknown;
  collect_unknown(condition, 0, unknown);
  return unknown.isEmpty();
}

QStringList requirement_forms::unreadable_require_fn_pieces(const QString& require_fn) {
  QStringList out;
  if (require_fn.trimmed().isEmpty()) return out;
  // The same route as the dice analysis: the evaluator for anything it must
  // read whole, the plain list otherwise.
  if (RequirementRules::_require_fn_uses_boolean_state(require_fn) || require_fn.contains(u'<') ||
      (require_fn.contains(QLatin1String("&&")) && require_fn.contains(QLatin1String("||")))) {
    collect_unknown(require_fn, 0, out);
  } else {
    collect_flat_unreadable(require_fn, out);
  }
  return out;
}
