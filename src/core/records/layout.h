#pragma once
// A record of fixed keys in a fixed order, filled by position. The keys are
// laid out once; a record is filled into a copy of that layout, so making one
// looks no key up and turns no key into CBOR again.

#include <QCborMap>
#include <QCborValue>
#include <initializer_list>

namespace rec {

class Layout {
 public:
  Layout(std::initializer_list<const char*> keys);
  // The record with `values` under the keys, in order: one value per key.
  QCborMap fill(std::initializer_list<QCborValue> values) const;

 private:
  QCborMap keys_;
};

}  // namespace rec
