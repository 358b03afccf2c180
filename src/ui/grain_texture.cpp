/*
 * Computes a 128 px grain tile from arithmetic noise alone, with no stored random state.
 * build_city_panel_texture() asks pixel() for each colour; pixel() blends three tile_noise()
 * layers into a cloudy base and lets hash_noise() specks replace it where they pass a threshold.
 */
#include "ui/grain_texture.h"

#include <cmath>

namespace ui {

double GrainTexture::hash_noise(int x, int y, int seed) {
  const double v = std::sin(x * 12.9898 + y * 78.233 + seed * 37.719) * 43758.5453;
  const double f = v - std::floor(v);
  return f < 1.0 ? f : 0.0;  // rounding can land on 1.0 for huge v
}

// Blends the hashes of the four lattice corners around the pixel. With 8 cells, a cell spans 16
// px: x = 120 gives gx = 7.5, so x0 is 7 and x1 wraps to 0, which makes the right edge run on into
// the left one.
double GrainTexture::tile_noise(int x, int y, int cells, int seed) {
  if (cells <= 0) return 0.0;
  const double gx = double(x) / GRAIN_TEXTURE_SIZE * cells;
  const double gy = double(y) / GRAIN_TEXTURE_SIZE * cells;
  const auto wrap = [cells](double v) {
    const int i = static_cast<int>(std::floor(v)) % cells;
    return i < 0 ? i + cells : i;
  };
  const int x0 = wrap(gx), y0 = wrap(gy);
  const int x1 = (x0 + 1) % cells, y1 = (y0 + 1) % cells;
  const double tx = smooth_noise(gx - std::floor(gx));
  const double ty = smooth_noise(gy - std::floor(gy));
  const double a = hash_noise(x0, y0, seed), b = hash_noise(x1, y0, seed);
  const double c = hash_noise(x0, y1, seed), d = hash_noise(x1, y1, seed);
  const double top = a + (b - a) * tx;
  const double bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

void GrainTexture::pixel(int x, int y, double rgba[4]) {
  // The weights sum to 1, so the base alpha stays between 0.038 and 0.07.
  const double cloud =
      0.58 * tile_noise(x, y, 8, 7) + 0.3 * tile_noise(x, y, 18, 23) + 0.12 * tile_noise(x, y, 34, 41);
  const double grain = hash_noise(x, y, 91);
  // Halving the coordinates gives each 2 by 2 block one dust value; tested last, dust overrides
  // grain.
  const double dust = hash_noise(static_cast<int>(std::floor(x / 2.0)), static_cast<int>(std::floor(y / 2.0)), 131);
  auto set = [rgba](double r, double g, double b, double a) { rgba[0] = r, rgba[1] = g, rgba[2] = b, rgba[3] = a; };
  set(0.66, 0.49, 0.28, 0.038 + 0.032 * cloud);
  if (grain < 0.035)
    set(0.27, 0.17, 0.09, 0.075 + 0.06 * hash_noise(x, y, 151));
  else if (grain > 0.965)
    set(0.9, 0.74, 0.44, 0.04 + 0.045 * hash_noise(x, y, 173));
  if (dust > 0.987) set(0.23, 0.15, 0.08, 0.09 + 0.07 * hash_noise(x, y, 197));
}

QImage GrainTexture::build_city_panel_texture() {
  QImage image(GRAIN_TEXTURE_SIZE, GRAIN_TEXTURE_SIZE, QImage::Format_RGBA8888);
  double rgba[4];
  for (int y = 0; y < GRAIN_TEXTURE_SIZE; ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < GRAIN_TEXTURE_SIZE; ++x) {
      pixel(x, y, rgba);
      for (int c = 0; c < 4; ++c) line[x * 4 + c] = static_cast<uchar>(std::lround(qBound(0.0, rgba[c], 1.0) * 255.0));
    }
  }
  return image;
}

}  // namespace ui
