#include "screens/title/open_simplex_noise.h"

#include <algorithm>
#include <cmath>

namespace title {

namespace {

constexpr double SKEW = 0.36602540378443864676;     // (sqrt(3) - 1) / 2
constexpr double UNSKEW = -0.21132486540518711775;  // (1 / sqrt(3) - 1) / 2
constexpr double RADIUS_SQUARED = 2.0 / 3.0;
constexpr int GRADIENT_COUNT = 24;
// The largest sum over a dense sample of several seeds is 0.054819.
constexpr double NORMALIZER = 1.0 / 0.05482;

std::uint64_t mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void OpenSimplexNoise::gradient(std::int64_t i, std::int64_t j, double* gx, double* gy) const {
  const std::uint64_t h = mix(static_cast<std::uint64_t>(seed_) ^ mix(static_cast<std::uint64_t>(i) * 0x5205402B9270C86Full ^
                                                                      static_cast<std::uint64_t>(j) * 0x598CD327003817B5ull));
  const int k = static_cast<int>(h % GRADIENT_COUNT);
  // Evenly spread directions, off the axes so no row of the lattice lines up.
  const double angle = (k + 0.5) * (2.0 * M_PI / GRADIENT_COUNT);
  *gx = std::cos(angle);
  *gy = std::sin(angle);
}

double OpenSimplexNoise::noise2(double x, double y) const {
  const double s = (x + y) * SKEW;
  const auto xb = static_cast<std::int64_t>(std::floor(x + s));
  const auto yb = static_cast<std::int64_t>(std::floor(y + s));
  double sum = 0.0;
  // Every vertex in reach lies within one cell of the point's skewed cell.
  for (std::int64_t i = xb - 1; i <= xb + 2; ++i) {
    for (std::int64_t j = yb - 1; j <= yb + 2; ++j) {
      const double t = static_cast<double>(i + j) * UNSKEW;
      const double dx = x - (static_cast<double>(i) + t);
      const double dy = y - (static_cast<double>(j) + t);
      const double a = RADIUS_SQUARED - dx * dx - dy * dy;
      if (a <= 0) continue;
      double gx, gy;
      gradient(i, j, &gx, &gy);
      const double a2 = a * a;
      sum += a2 * a2 * (gx * dx + gy * dy);
    }
  }
  return std::clamp(sum * NORMALIZER, -1.0, 1.0);
}

}  // namespace title
