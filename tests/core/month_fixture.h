#pragma once
// Helpers of the month-hand, hand-repair and month-advance tests.

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTest>

#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/rng.h"
#include "core/services/event_service.h"

namespace month_fixture {

// A hanmen run governing `city` at the given date, on the main line.
inline void govern(GameState& s, int year, int month, const QCborMap& city) {
  s.char_id = QStringLiteral("hanmen");
  s.branch.clear();
  s.in_prison = false;
  s.sun_chuanting_branch_lock = false;
  s.year = year;
  s.month = month;
  s.city = city;
  s.action_points = s.monthly_action_points();
}

// JSON text as a record value; key order kept only as far as the comparison below needs.
inline QCborValue json(const QByteArray& text) {
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
  if (err.error != QJsonParseError::NoError) qWarning("bad fixture JSON: %s", qPrintable(err.errorString()));
  return doc.isArray() ? QCborValue(QCborArray::fromJsonArray(doc.array()))
                       : QCborValue(QCborMap::fromJsonObject(doc.object()));
}

// Records compared whole, whatever their key order.
inline QByteArray canon(const QCborValue& v) {
  const QJsonValue j = v.toJsonValue();
  if (j.isArray()) return QJsonDocument(j.toArray()).toJson(QJsonDocument::Compact);
  return QJsonDocument(j.toObject()).toJson(QJsonDocument::Compact);
}

inline QStringList keys_of(const QCborArray& hand) {
  QStringList out;
  for (const QCborValue& c : hand) out << EventService::_month_card_identity_key(c.toMap());
  return out;
}

inline QStringList tags_of(const QCborArray& hand) {
  QStringList out;
  for (const QCborValue& c : hand) out << rec::str(c, QStringLiteral("tag"));
  return out;
}

// `n` draws that leave every shuffle as it is and fail every roll.
inline QList<double> keep_order(int n) { return QList<double>(n, 0.9999999); }

}  // namespace month_fixture
