#pragma once
// Small text pieces shared by the requirement matcher and the hints. Internal
// to src/core/requirements.

#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <limits>
#include <optional>

namespace req_text {

// The first operator of `ops`, in the list's order, that occurs anywhere in `text`.
inline QLatin1String first_present(const QString& text, std::initializer_list<QLatin1String> ops) {
  for (const QLatin1String& op : ops)
    if (text.contains(op)) return op;
  return {};
}

// What follows the first `op`, up to its second occurrence if there is one.
inline QString segment_after(const QString& text, QLatin1String op) {
  const qsizetype pos = text.indexOf(op);
  if (pos < 0) return {};
  const qsizetype start = pos + op.size();
  const qsizetype next = text.indexOf(op, start);
  return next < 0 ? text.mid(start) : text.mid(start, next - start);
}

inline bool is_quote(QChar c) { return c == u'"' || c == u'\''; }

// 'x' or "x" loses its pair of quotes; anything else stays.
inline QString strip_matching_quotes(const QString& text) {
  if (text.size() >= 2 && is_quote(text.front()) && text.back() == text.front())
    return text.mid(1, text.size() - 2);
  return text;
}

inline QString without_quotes(QString text) {
  text.remove(u'"');
  text.remove(u'\'');
  return text;
}

inline QString without_quotes_and_closers(QString text) {
  text.remove(u'"');
  text.remove(u'\'');
  text.remove(u')');
  return text;
}

inline bool is_ascii_digit(QChar c) { return c >= u'0' && c <= u'9'; }

// Digits into a whole number, saturating instead of wrapping.
inline qint64 accumulate_digit(qint64 value, int digit) {
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  if (value > (kMax - digit) / 10) return kMax;
  return value * 10 + digit;
}

// An optional sign and one or more digits, nothing else.
inline std::optional<qint64> parse_whole_number(QStringView text) {
  qsizetype i = 0;
  bool negative = false;
  if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
    negative = text[0] == u'-';
    i = 1;
  }
  if (i >= text.size()) return std::nullopt;
  qint64 value = 0;
  for (; i < text.size(); ++i) {
    if (!is_ascii_digit(text[i])) return std::nullopt;
    value = accumulate_digit(value, text[i].unicode() - u'0');
  }
  return negative ? -value : value;
}

inline qint64 saturating_sub(qint64 a, qint64 b) {
  qint64 out = 0;
  if (__builtin_sub_overflow(a, b, &out))
    return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  return out;
}

// The tag of a `G.tags.filter(x=>x==='t')` count: after the first `x===`
// (else `x==`) up to the next ")". Absent without either marker; empty when
// the ")" is missing or the tag is blank.
inline std::optional<QString> tags_filter_tag(const QString& c) {
  qsizetype start = c.indexOf(QLatin1String("x==="));
  if (start >= 0) {
    start += 4;
  } else {
    start = c.indexOf(QLatin1String("x=="));
    if (start < 0) return std::nullopt;
    start += 3;
  }
  const qsizetype close = c.indexOf(u')', start);
  if (close < 0) return QString();
  return strip_matching_quotes(c.mid(start, close - start).trimmed());
}

}  // namespace req_text
