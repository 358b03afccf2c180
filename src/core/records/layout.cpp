/*
 * Keeps a map of keys with undefined values and fills copies of it.
 */
#include "core/records/layout.h"

namespace rec {

Layout::Layout(std::initializer_list<const char*> keys) {
  for (const char* key : keys) keys_[QLatin1String(key)] = QCborValue();
}

QCborMap Layout::fill(std::initializer_list<QCborValue> values) const {
  // Checked in debug builds only; a surplus value would step past the last entry.
  Q_ASSERT(qsizetype(values.size()) == keys_.size());
  QCborMap m = keys_;
  auto it = m.begin();
  for (const QCborValue& v : values) {
    it.value() = v;
    ++it;
  }
  return m;
}

}  // namespace rec
