#pragma once
// The paper grain drawn over panels and cards: a deterministic hash noise, a
// tiling value noise, and the 128 px texture built from them.

#include <QImage>

namespace ui {

class GrainTexture {
 public:
  static constexpr int GRAIN_TEXTURE_SIZE = 128;

  // In [0, 1); the same inputs always give the same value.
  static double hash_noise(int x, int y, int seed);
  static double smooth_noise(double t) { return t * t * (3.0 - 2.0 * t); }
  // Value noise at pixel (x, y) of the tile, cells per side; wraps at the edges.
  static double tile_noise(int x, int y, int cells, int seed);
  // One pixel of the texture, as red, green, blue, alpha from 0 to 1.
  static void pixel(int x, int y, double rgba[4]);
  // A new 128 by 128 image with alpha (8 bits per channel, not premultiplied).
  static QImage build_city_panel_texture();
};

}  // namespace ui
