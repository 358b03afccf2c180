/*
 * Reads typed values out of CBOR records without failing on missing or mistyped data. The keyed
 * getters fetch through value() and hand the result to a type check or converter, which falls back
 * to the caller's default. An absent key and a record that is not a map both come back as
 * undefined, so they take that same path.
 */
#include "core/records/rec.h"

#include <cmath>
#include <limits>

namespace rec {

bool is_number(const QCborValue& v) {
  return v.isInteger() || v.isDouble();
}

qint64 to_integer(const QCborValue& v, qint64 def) {
  if (v.isInteger()) return v.toInteger();
  if (v.isDouble()) {
    const double d = v.toDouble();
    // NaN fails both comparisons below and would reach the cast, where its conversion is undefined
    // behaviour.
    if (std::isnan(d)) return def;
    // Truncate toward zero, saturating instead of overflowing.
    if (d >= 9.2e18) return std::numeric_limits<qint64>::max();
    // The limits sit just inside the 64-bit range of about 9.223e18, so whatever passes them can
    // be cast: -2.7 gives -2, 1e19 the maximum.
    if (d <= -9.2e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(d));
  }
  return def;
}

// Unlike to_integer, NaN and infinity pass through here, and integers beyond 2^53 may be rounded.
double to_real(const QCborValue& v, double def) {
  if (v.isInteger()) return static_cast<double>(v.toInteger());
  if (v.isDouble()) return v.toDouble();
  return def;
}

QString to_str(const QCborValue& v, const QString& def) {
  return v.isString() ? v.toString() : def;
}

bool to_boolean(const QCborValue& v, bool def) {
  return v.isBool() ? v.toBool() : def;
}

namespace {

// Qt compares a Latin-1 key with the stored keys faster than a UTF-16 one, and
// record keys are ASCII names: such a key is narrowed on the stack and looked up
// as Latin-1, which finds the same entry. Other keys are looked up as they are.
template <typename Lookup>
auto with_key(const QString& key, Lookup&& lookup) {
  constexpr qsizetype kMaxNarrowed = 64;
  const qsizetype n = key.size();
  if (n > 0 && n <= kMaxNarrowed) {
    char narrowed[kMaxNarrowed];
    const QChar* chars = key.constData();
    char16_t seen = 0;
    for (qsizetype i = 0; i < n; ++i) {
      // ORing the units together leaves a bit at 0x80 or above if a single one is not ASCII, so
      // one test after the loop covers the whole key.
      seen |= chars[i].unicode();
      narrowed[i] = char(chars[i].unicode());
    }
    // The view borrows the stack buffer, so the lookup must return a result that does not refer to
    // its key.
    if (seen < 0x80) return lookup(QLatin1StringView(narrowed, n));
  }
  return lookup(key);
}

}  // namespace

// True for a key that holds null as well, which the typed getters cannot tell from a missing one.
bool has(const QCborValue& record, const QString& key) {
  if (!record.isMap()) return false;
  const QCborMap m = record.toMap();
  return with_key(key, [&](const auto& k) { return m.contains(k); });
}

QCborValue value(const QCborValue& record, const QString& key) {
  // Looked up in place: no map is made for the read.
  if (!record.isMap()) return {};
  return with_key(key, [&](const auto& k) { return record[k]; });
}

QString str(const QCborValue& record, const QString& key, const QString& def) {
  return to_str(value(record, key), def);
}

qint64 integer(const QCborValue& record, const QString& key, qint64 def) {
  return to_integer(value(record, key), def);
}

int clamp_int(qint64 v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

int clamp_counter(qint64 v) {
  if (v > COUNTER_LIMIT) return COUNTER_LIMIT;
  if (v < -COUNTER_LIMIT) return -COUNTER_LIMIT;
  return static_cast<int>(v);
}

// Read as 64 bits first, then clamped, so 3000000000 gives 2147483647 instead of wrapping to a
// negative number.
int int32(const QCborValue& record, const QString& key, int def) {
  return clamp_int(integer(record, key, def));
}

double real(const QCborValue& record, const QString& key, double def) {
  return to_real(value(record, key), def);
}

bool boolean(const QCborValue& record, const QString& key, bool def) {
  return to_boolean(value(record, key), def);
}

QCborMap map(const QCborValue& record, const QString& key, const QCborMap& def) {
  const QCborValue v = value(record, key);
  return v.isMap() ? v.toMap() : def;
}

QCborArray list(const QCborValue& record, const QString& key, const QCborArray& def) {
  const QCborValue v = value(record, key);
  return v.isArray() ? v.toArray() : def;
}

// Entries that are not strings are dropped, so positions can shift: ["a", 1, "b"] gives "a", "b".
QStringList to_string_list(const QCborArray& list) {
  QStringList out;
  out.reserve(list.size());
  for (const QCborValue& v : list)
    if (v.isString()) out << v.toString();
  return out;
}

QStringList str_list(const QCborValue& record, const QString& key) {
  return to_string_list(list(record, key));
}

QCborArray from_string_list(const QStringList& list) { return QCborArray::fromStringList(list); }

}  // namespace rec
