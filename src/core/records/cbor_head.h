#pragma once
// The head of a CBOR item in its shortest form, as Qt's encoder writes it.

#include <QtGlobal>

namespace rec {

// Writes the head of an item of major type `major` (3 a text, 4 a list, 5 a
// map) and length `count` into `out`; returns its length, at most 9.
inline int cbor_head(char* out, int major, quint64 count) {
  const char type = static_cast<char>(major << 5);
  if (count < 24) {
    out[0] = static_cast<char>(type | static_cast<char>(count));
    return 1;
  }
  const int width = count <= 0xff ? 1 : count <= 0xffff ? 2 : count <= 0xffffffffull ? 4 : 8;
  out[0] = static_cast<char>(type | static_cast<char>(24 + (width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3)));
  for (int i = 0; i < width; ++i) out[1 + i] = static_cast<char>((count >> ((width - 1 - i) * 8)) & 0xff);
  return 1 + width;
}

}  // namespace rec
