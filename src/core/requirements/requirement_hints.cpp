// The green line under a choice's title: what an open choice demands, or the
// requirements through which a hidden line was opened.

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/requirements/requirement_rules.h"
#include "core/requirements/requirement_text.h"

using namespace req_text;

namespace {

// Builds the hint text from a choice's data without testing whether its demands are met. A hidden
// choice uses its own label or else the hints from its requirement map, `requireFn` and
// `requireChar`; the satisfied hint gathers costs from `effects`, then `requireCity`, the
// requirement map and the label. Both send their parts through one merge step that recognises
// demands by their wording, so the phrases and its pattern have to change together. The
// `requireFn` text is walked with the evaluator's own stripping and splitting, which keeps
// grouping the same in both.
const QString kNoLabel = QStringLiteral("条件已达");
const QString kLockMarker = QStringLiteral("lock_info");

// The id is compared as Latin-1 text and the name is read as UTF-16, so table rows need plain ids
// and `u` literals for names.
struct NamePair {
  const char* id;
  const char16_t* name;
};

// An id missing from the table is returned unchanged, so a new one shows up raw until a row is
// added.
QString look_up(const NamePair* table, size_t size, const QString& id) {
  for (size_t i = 0; i < size; ++i)
    if (id == QLatin1String(table[i].id)) return QString::fromUtf16(table[i].name);
  return id;
}

// This wording is what the merge pattern recognises. If it drifts from the pattern, two demands on
// one label are listed side by side and not folded.
QString demand(const QString& label, qint64 value) {
  return QStringLiteral("需要 %1 ≥ %2").arg(label, QString::number(value));
}

QString treasury_cost(qint64 value) { return QStringLiteral("需消耗库银%1").arg(value); }

// `yinliang` gets the cost phrase, which does not begin like a demand, so the merge step copies it
// as it is.
QString requirement_map_hint(const QCborMap& req) {
  const QString stat = rec::str(req, QStringLiteral("stat"));
  const qint64 threshold = RequirementRules::_requirement_threshold(req);
  if (stat == QLatin1String("yinliang")) return treasury_cost(threshold);
  return demand(RequirementRules::_get_stat_label(stat), threshold);
}

// The stock label 条件已达 says nothing about the demand and is treated as no label at all.
QString usable_label(const QCborMap& choice) {
  const QString label = rec::str(choice, QStringLiteral("requireLabel")).trimmed();
  return label == kNoLabel ? QString() : label;
}

qint64 magnitude(qint64 v) {
  // Negating the smallest qint64 would overflow, so it maps to the largest value.
  if (v == std::numeric_limits<qint64>::min()) return std::numeric_limits<qint64>::max();
  return v < 0 ? -v : v;
}

}  // namespace

QString RequirementRules::origin_name(const QString& id) {
  static const NamePair names[] = {
      {"hanmen", u"寒门"}, {"jinshen", u"缙绅"}, {"shijia", u"没落世家"}, {"qingwang", u"诗文清望"}, {"neiting", u"游民"},
  };
  // The row count comes from the array itself, so a row can be added without touching this call.
  return look_up(names, std::size(names), id);
}

QString RequirementRules::chain_name(const QString& id) {
  static const NamePair names[] = {
      {"ganshu", u"甘薯试种"},       {"tangruowang", u"汤若望铸炮"}, {"songyingxing", u"宋应星农工"},
      {"zhaoerhui", u"赵二虎联饷"}, {"guyanwu", u"顾炎武经世"},     {"gaowanli", u"高万里海防"},
  };
  return look_up(names, std::size(names), id);
}

QString RequirementRules::chain_outcome_name(const QString& id) {
  static const NamePair names[] = {
      {"saved_seed", u"保留种薯"}, {"reduced", u"缩减试种"}, {"accepted", u"亲尝推广"},
      {"endorsed", u"乡老支持"},   {"rationed", u"折粮入赈"}, {"halted", u"暂止试种"},
      {"stored", u"暂存其书"},     {"cast", u"铸成红夷大炮"}, {"rejected", u"拒绝合作"},
      {"delayed", u"合作推迟"},    {"fullmerged", u"全军合并"}, {"recruited", u"募为亲兵"},
      {"settled", u"安置为民"},
  };
  return look_up(names, std::size(names), id);
}

// The comparison is strict: a value equal to the minimum is not shown.
bool RequirementRules::_should_show_choice_requirement_value(qint64 value) {
  return value > CHOICE_REQUIREMENT_HINT_MIN_VALUE;
}

// --- the two hints ----------------------------------------------------------

QString RequirementRules::_build_hidden_hint(const QCborMap& choice, const QCborMap& req) {
  // A choice not marked hidden gets no line from here, whatever it requires.
  if (!rec::boolean(choice, QStringLiteral("hidden"))) return {};
  const QString label = usable_label(choice);
  // A usable label replaces the generated hints completely; in the satisfied hint it is only added
  // to them.
  if (!label.isEmpty()) return label;
  QStringList parts;
  if (!req.isEmpty()) parts << requirement_map_hint(req);
  const QString fn = rec::str(choice, QStringLiteral("requireFn")).trimmed();
  if (!fn.isEmpty()) parts << _build_require_fn_hints(fn);
  // Each listed origin becomes a part of its own.
  for (const QString& id : rec::str_list(choice, QStringLiteral("requireChar")))
    parts << QStringLiteral("需要出身：%1").arg(origin_name(id));
  // A hidden choice with nothing to describe still gets a fixed line, so its opening is not
  // silent.
  if (parts.isEmpty()) return QStringLiteral("隐线已启");
  return _filter_redundant_hints(parts).join(QStringLiteral("；"));
}

QString RequirementRules::_build_satisfied_hints(const GameState& state, const QCborMap& ch, const QCborMap& req) {
  const GameData& data = GameData::instance();
  QStringList parts;

  const QStringList exempt = rec::str_list(ch, QStringLiteral("skipLimitFor"));
  const QCborMap effects = rec::map(ch, QStringLiteral("effects"));
  // Negative numeric effects are shown as something the player must have: -30 on a stat reads as a
  // demand of at least 30, provided 30 is above the display minimum.
  for (auto it = effects.constBegin(); it != effects.constEnd(); ++it) {
    const QString key = it.key().toString();
    const QCborValue v = it.value();
    // Keys in `skipLimitFor`, values that are not numbers, gains and zero are passed over.
    if (exempt.contains(key) || !rec::is_number(v) || !(rec::to_real(v) < 0)) continue;
    // The fraction is dropped before the sign: -12.7 becomes -12 and is shown as 12.
    const qint64 cost = magnitude(rec::to_integer(v));
    if (!_should_show_choice_requirement_value(cost)) continue;
    if (key == QLatin1String("liumin") || key == QLatin1String("renkou_val") || key == QLatin1String("zhengji"))
      continue;
    // Stats are asked before the private purse and the city, so a key present in both stats and
    // city is labelled as a stat. A key in none of them gives no part.
    if (state.stats.contains(key)) {
      parts << demand(rec::str(data.STAT_LABELS, key, key), cost);
    } else if (key == QLatin1String("private_silver")) {
      parts << demand(_get_stat_label(key), cost);
    } else if (state.city.contains(key)) {
      // Must come before the `yinliang` test, since a key listed here gets no city hint of either
      // kind.
      if (data.CITY_STAT_KEYS.contains(key)) continue;
      if (key == QLatin1String("yinliang"))
        parts << treasury_cost(cost);
      else
        parts << demand(rec::str(data.CITY_STAT_LABELS, key, key), cost);
    }
  }

  const QCborMap city_req = rec::map(ch, QStringLiteral("requireCity"));
  if (!city_req.isEmpty()) {
    // `min` first here, unlike the lock test.
    const QCborValue min = city_req.value(QStringLiteral("min"));
    // For {min: 20, value: 50} this gives 20, where `_requirement_threshold` gives 50.
    const qint64 threshold = (!min.isUndefined() && !min.isNull())
                                 ? rec::to_integer(min)
                                 : rec::integer(city_req, QStringLiteral("value"));
    const QString stat = rec::str(city_req, QStringLiteral("stat"));
    // The label is sought in the choice itself, then in the city table, then in the stat table,
    // and at last falls back to the key. The treasury phrase ignores it.
    QString label = rec::str(ch, QStringLiteral("requireCityLabel"));
    if (label.isEmpty()) {
      if (data.CITY_STAT_LABELS.contains(stat))
        label = rec::str(data.CITY_STAT_LABELS, stat, stat);
      else
        label = rec::str(data.STAT_LABELS, stat, stat);
    }
    parts << (stat == QLatin1String("yinliang") ? treasury_cost(threshold) : demand(label, threshold));
  }

  // The marker keeps the map's demand out of the merging.
  if (!req.isEmpty()) parts << kLockMarker + requirement_map_hint(req);
  const QString label = usable_label(ch);
  if (!label.isEmpty()) parts << label;

  if (parts.isEmpty()) return {};
  QString joined = _filter_redundant_hints(parts).join(QStringLiteral("；"));
  // Has to wait until the merge is done; without the marker a demand on the same label would be
  // folded together with this one.
  joined.remove(kLockMarker);
  return joined;
}

// Folds demands that share label, operator and unit: `需要 A ≥ 20` and `需要 A ≥ 35` leave only the
// one with 35, at the place of the first. Other parts are copied unchanged.
QStringList RequirementRules::_filter_redundant_hints(const QStringList& parts) {
  // A single part has nothing to merge with and keeps its exact wording and spacing.
  if (parts.size() <= 1) return parts;
  // Static, so the pattern is built once. It must cover the whole part, and the number is digits
  // only, so a demand with a negative number is passed through as plain text.
  static const QRegularExpression demand_form(QRegularExpression::anchoredPattern(
      QStringLiteral("需要\\s*(.+?)\\s*(≥|≤|>=|<=|>|<|=|==|===)\\s*([0-9]+)(次)?")));

  // One entry per part at the same index, which the second loop relies on; `is_demand` false means
  // the part is copied verbatim.
  struct Demand {
    bool is_demand = false;
    QString property;
    QString op;
    QString unit;
    QString key;
    qint64 value = 0;
  };
  QList<Demand> read;
  read.reserve(parts.size());
  QHash<QString, qint64> best;
  for (const QString& part : parts) {
    Demand d;
    const QRegularExpressionMatch m = demand_form.match(part.trimmed());
    if (m.hasMatch()) {
      d.is_demand = true;
      d.property = m.captured(1);
      // Different spellings of one operator are folded to a single sign, so `>=` and `≥` end in
      // the same group.
      const QString op = m.captured(2);
      if (op == QLatin1String(">=") || op == QStringLiteral("≥"))
        d.op = QStringLiteral("≥");
      else if (op == QLatin1String("<=") || op == QStringLiteral("≤"))
        d.op = QStringLiteral("≤");
      else if (op.startsWith(u'='))
        d.op = QStringLiteral("=");
      else
        d.op = op;
      d.unit = m.captured(4);
      d.value = parse_whole_number(m.capturedView(3)).value_or(0);
      // The control character keeps label, operator and unit from running together. The unit is
      // part of the key, so a count in 次 never merges with a plain value.
      d.key = d.property + QChar(0x1f) + d.op + QChar(0x1f) + d.unit;
      auto it = best.find(d.key);
      if (it == best.end()) {
        // Keeps the strictest bound: the larger number for lower bounds, the smaller one for upper
        // bounds.
        best.insert(d.key, d.value);
      } else if (d.op == QStringLiteral("≥") || d.op == QLatin1String(">")) {
        if (d.value > *it) *it = d.value;
      } else if (d.op == QStringLiteral("≤") || d.op == QLatin1String("<")) {
        if (d.value < *it) *it = d.value;
      }
    }
    read << d;
  }

  QStringList out;
  QSet<QString> written;
  // A second pass is needed because the strictest value may come from a later part than the one
  // whose place it takes.
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const Demand& d = read[i];
    if (!d.is_demand) {
      out << parts[i];
      continue;
    }
    if (written.contains(d.key)) continue;
    written.insert(d.key);
    // The phrase is rebuilt from its fields, so even a demand that had no partner comes out with
    // uniform spacing and operator.
    out << QStringLiteral("需要 %1 %2 %3%4").arg(d.property, d.op, QString::number(best.value(d.key)), d.unit);
  }
  return out;
}

// --- expression hints -------------------------------------------------------

QStringList RequirementRules::_build_require_fn_hints(const QString& req_fn) {
  return require_fn_hints_at_depth(req_fn, 0);
}

QString RequirementRules::_build_require_fn_single_hint(const QString& expr) {
  return single_hint_at_depth(expr, 0);
}

// Flattens the terms of one alternative into a single string joined with 、, so it can stand on one
// side of 或.
QString RequirementRules::single_hint_at_depth(const QString& expr, int depth) {
  return require_fn_hints_at_depth(expr, depth).join(QStringLiteral("、"));
}

// An `||` text gives one joined entry and an `&&` text one entry per term: `a&&(b||c)` yields the
// hint of a, then the hints of b and c joined by 或.
QStringList RequirementRules::require_fn_hints_at_depth(const QString& req_fn, int depth) {
  // Beyond the limit a piece simply adds no hint, which bounds the recursion on nested text.
  if (depth > MAX_EXPRESSION_DEPTH) return {};
  const QString text = _strip_wrapping_parentheses(req_fn);
  if (text.isEmpty()) return {};
  // Every piece handed down is shorter than `text`.
  const QStringList alternatives = _split_require_fn(text, QStringLiteral("||"));
  if (alternatives.size() >= 2) {
    QStringList rendered;
    for (const QString& alternative : alternatives) {
      const QString hint = single_hint_at_depth(alternative, depth + 1);
      // Alternatives without a phrase are left out, so no 或 is left dangling.
      if (!hint.isEmpty()) rendered << hint;
    }
    if (rendered.isEmpty()) return {};
    return {rendered.join(QStringLiteral(" 或 "))};
  }
  QStringList hints;
  // Text without `&&` comes back as its own single piece, so a lone condition passes through this
  // loop too.
  for (const QString& raw : _split_require_fn(text, QStringLiteral("&&"))) {
    const QString piece = _strip_wrapping_parentheses(raw);
    if (piece.isEmpty()) continue;
    // A piece can still be compound once its parentheses are gone, as in `(b||c)`. Only such a
    // piece goes down a level; formatting it directly would treat it as one condition.
    if (_split_require_fn(piece, QStringLiteral("||")).size() >= 2 ||
        _split_require_fn(piece, QStringLiteral("&&")).size() >= 2) {
      hints << require_fn_hints_at_depth(piece, depth + 1);
    } else {
      const QString hint = _format_require_fn_condition_hint(piece);
      if (!hint.isEmpty()) hints << hint;
    }
  }
  return hints;
}

// Turns one condition into a phrase, trying the named forms first and leaving the rest to the
// numeric formatter. An empty result means there is no phrase, and the caller then adds nothing.
QString RequirementRules::_format_require_fn_condition_hint(const QString& condition) {
  QString c = condition.trimmed();
  bool negated = false;
  if (c.startsWith(u'!')) {
    // The `!` is taken off so the prefix tests below match; the item and tag phrases use the flag
    // to choose their negative wording.
    negated = true;
    c = c.mid(1).trimmed();
  }
  if (c.startsWith(QLatin1String("hasItem(")) || c.startsWith(QLatin1String("G.items.includes("))) {
    const QString id = _extract_call_string_argument(c);
    if (id.isEmpty()) return {};
    QString name = rec::str(rec::map(GameData::instance().ITEM_DEFS, id), QStringLiteral("name"));
    // An item without a definition or a name is shown by its id.
    if (name.isEmpty()) name = id;
    return (negated ? QStringLiteral("需要未持有「%1」") : QStringLiteral("需要持有「%1」")).arg(name);
  }
  if (c.contains(QLatin1String("G.tags.includes"))) {
    const QString tag = _extract_call_string_argument(c);
    if (tag.isEmpty()) return {};
    return (negated ? QStringLiteral("需要未有「%1」") : QStringLiteral("需要「%1」")).arg(tag);
  }
  if (c.startsWith(QLatin1String("G.keju_status"))) {
    if (!c.contains(QLatin1String("=="))) return {};
    const QString status = without_quotes_and_closers(segment_after(c, QLatin1String("=="))).trimmed();
    if (status.isEmpty()) return {};
    return QStringLiteral("需要科举状态：%1").arg(status);
  }
  if (c.startsWith(QLatin1String("G.lastBranchChoice"))) {
    const QString route = _extract_comparison_expected_text(c);
    // Without a readable value there is nothing to name, so no hint is given.
    if (route.isEmpty()) return {};
    return QStringLiteral("需要路线：%1").arg(route);
  }
  if (c.startsWith(QLatin1String("G.historicalChains."))) return _format_historical_chain_hint(c);
  if (c.startsWith(QLatin1String("G.tags.filter(")) && c.contains(QLatin1String(".length"))) {
    const std::optional<QString> marked = tags_filter_tag(c);
    // The tag filter reader is asked first, and the text between the parentheses is used only when
    // it finds nothing.
    const QString tag = marked ? *marked : _extract_call_string_argument(c);
    const qint64 count = _extract_condition_number(c);
    // A count of 0 means no number could be read or none is demanded; the text then falls through
    // to the numeric formatter.
    if (!tag.isEmpty() && count > 0) return QStringLiteral("需要「%1」≥ %2次").arg(tag, QString::number(count));
  }
  return _format_numeric_condition_hint(c);
}

QString RequirementRules::_format_numeric_condition_hint(const QString& text) {
  const QLatin1String op =
      first_present(text, {QLatin1String(">="), QLatin1String("<="), QLatin1String(">"), QLatin1String("<"),
                           QLatin1String("==="), QLatin1String("==")});
  if (op.isEmpty()) return {};
  const qsizetype at = text.indexOf(op);
  // An inequality (`!==`) has no phrase; reading it as `==` would show the opposite.
  if (op.startsWith(u'=') && at > 0 && text[at - 1] == u'!') return {};
  const QString left = text.left(at).trimmed();
  QString value_text = segment_after(text, op).trimmed();
  // A leftover closing parenthesis would keep the text from reading as a whole number, and the
  // hint would be lost.
  value_text.remove(u')');
  const std::optional<qint64> value = parse_whole_number(value_text);
  if (!value) return {};

  QString label;
  if (left.startsWith(QLatin1String("G.stats.")) || left.startsWith(QLatin1String("G.attitudes.")) ||
      left.startsWith(QLatin1String("G.city."))) {
    // `value(2)` gives an empty string when the third part is missing, where plain indexing would
    // go out of bounds.
    label = _get_stat_label(left.split(u'.').value(2).trimmed());
  } else if (left.startsWith(QLatin1String("G.private_silver"))) {
    label = _get_stat_label(QStringLiteral("private_silver"));
  } else if (left.startsWith(QLatin1String("stat(")) || left.startsWith(QLatin1String("att("))) {
    label = _get_stat_label(_extract_call_string_argument(left));
  } else if (left.startsWith(QLatin1String("merit()"))) {
    label = QStringLiteral("政绩");
  } else {
    return {};
  }
  const QString display = _format_display_operator(op);
  // Decided by the label text, not by the key, and only for `≥`; other operators on the same label
  // keep the general phrase.
  if (label == QStringLiteral("库银") && display == QStringLiteral("≥")) return treasury_cost(*value);
  return QStringLiteral("需要 %1 %2 %3").arg(label, display, QString::number(*value));
}

// Three phrasings: the id alone asks for the finished chain, a readable comparison names the
// outcome, and anything else just names the chain. Comparing a field of `ganshu` with "reduced"
// gives 需要「甘薯试种」为 缩减试种.
QString RequirementRules::_format_historical_chain_hint(const QString& text) {
  QString body = text;
  body.remove(QLatin1String("G.historicalChains."));
  const qsizetype dot = body.indexOf(u'.');
  const QString id = (dot < 0 ? body : body.left(dot)).trimmed();
  if (id.isEmpty()) return {};
  const QString name = chain_name(id);
  if (body == id) return QStringLiteral("需要完成「%1」线索").arg(name);
  const QString expected = _extract_comparison_expected_text(text);
  if (!expected.isEmpty()) return QStringLiteral("需要「%1」为 %2").arg(name, chain_outcome_name(expected));
  return QStringLiteral("需要「%1」线索").arg(name);
}

// Both equality spellings become `=`, while `>` and `<` already read well and pass through.
QString RequirementRules::_format_display_operator(const QString& op) {
  if (op == QLatin1String(">=")) return QStringLiteral("≥");
  if (op == QLatin1String("<=")) return QStringLiteral("≤");
  if (op == QLatin1String("===") || op == QLatin1String("==")) return QStringLiteral("=");
  return op;
}

// An operator whose following text is not a whole number is passed over and the next one tried. 0
// stands for no number found, and the caller shows a count only above 0.
qint64 RequirementRules::_extract_condition_number(const QString& text) {
  for (const QLatin1String op : {QLatin1String(">="), QLatin1String("<="), QLatin1String(">"), QLatin1String("<"),
                                 QLatin1String("==="), QLatin1String("==")}) {
    if (!text.contains(op)) continue;
    QString candidate = segment_after(text, op).trimmed();
    candidate.remove(u')');
    if (const std::optional<qint64> n = parse_whole_number(candidate)) return *n;
  }
  return 0;
}

// The three-character operators lead the list because both contain `==`. Without an operator the
// result is empty, which callers take as no expected value.
QString RequirementRules::_extract_comparison_expected_text(const QString& text) {
  const QLatin1String op =
      first_present(text, {QLatin1String("!=="), QLatin1String("==="), QLatin1String(">="), QLatin1String("<="),
                           QLatin1String("=="), QLatin1String(">"), QLatin1String("<")});
  if (op.isEmpty()) return {};
  return without_quotes_and_closers(segment_after(text, op).trimmed());
}
