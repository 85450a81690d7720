#pragma once
#include <cstdint>

#include "engine/base/Vec.hpp"

namespace eng {

// Smooth value noise on an integer lattice, seeded: the same seed and point always give the same value,
// on every platform (integer hashing, no library random).
class ValueNoise {
 public:
  explicit ValueNoise(uint32_t seed = 0) : seed_(seed) {}

  // In [0, 1]; lattice cells are one unit wide.
  float At(Vec2 p) const;
  // Sum of `octaves` layers, each twice the frequency and half the weight of the last; in [0, 1].
  float Fractal(Vec2 p, int octaves) const;
  // The lattice value of one cell corner, in [0, 1].
  float Lattice(int32_t x, int32_t y) const;

 private:
  uint32_t seed_;
};

}  // namespace eng
