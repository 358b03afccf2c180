#pragma once
// Reading content and save records. Every content value goes through here so the
// number rule (truncate toward zero, integral reals are integers) holds everywhere.

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QString>
#include <QStringList>

namespace rec {

// Value-level conversions. `null` and undefined count as absent.
qint64 to_integer(const QCborValue& v, qint64 def = 0);
double to_real(const QCborValue& v, double def = 0.0);
QString to_str(const QCborValue& v, const QString& def = {});
bool to_boolean(const QCborValue& v, bool def = false);
bool is_number(const QCborValue& v);

// Key reads on a map (any non-map record reads as empty).
bool has(const QCborValue& record, const QString& key);
QCborValue value(const QCborValue& record, const QString& key);
QString str(const QCborValue& record, const QString& key, const QString& def = {});
qint64 integer(const QCborValue& record, const QString& key, qint64 def = 0);
int int32(const QCborValue& record, const QString& key, int def = 0);
double real(const QCborValue& record, const QString& key, double def = 0.0);
bool boolean(const QCborValue& record, const QString& key, bool def = false);
QCborMap map(const QCborValue& record, const QString& key, const QCborMap& def = {});
QCborArray list(const QCborValue& record, const QString& key, const QCborArray& def = {});
// A list of texts; entries that are not text are skipped.
QStringList str_list(const QCborValue& record, const QString& key);

// Clamp a wide integer into int range.
int clamp_int(qint64 v);
// Counters, indices, turns, years and ages stay far inside this in any run; a
// crafted save or bundle beyond it would overflow the arithmetic of play.
constexpr int COUNTER_LIMIT = 1000000;
int clamp_counter(qint64 v);

QStringList to_string_list(const QCborArray& list);
QCborArray from_string_list(const QStringList& list);

}  // namespace rec
