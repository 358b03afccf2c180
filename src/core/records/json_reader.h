#pragma once
// JSON text to QCborValue, keeping every map in document order.

#include <QByteArray>
#include <QCborValue>
#include <QString>

namespace rec {

struct JsonReadResult {
  QCborValue value;
  bool ok = false;
  QString error;  // empty when ok
};

JsonReadResult read_json(const QByteArray& text);

}  // namespace rec
