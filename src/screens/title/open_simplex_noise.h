#pragma once
// Smooth 2D simplex noise of the OpenSimplex2S kind: gradients on the
// triangular lattice, each lattice vertex within reach (radius² 2/3)
// contributing (r² - d²)⁴ times its gradient's dot product. Values lie in
// [-1, 1]. Used for the title smoke's cloud puff.

#include <cstdint>

namespace title {

class OpenSimplexNoise {
 public:
  explicit OpenSimplexNoise(std::int64_t seed = 0) : seed_(seed) {}

  // Noise at (x, y); the caller scales by its frequency.
  double noise2(double x, double y) const;

 private:
  void gradient(std::int64_t i, std::int64_t j, double* gx, double* gy) const;
  std::int64_t seed_;
};

}  // namespace title
