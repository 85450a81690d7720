/*
 * Hashes integer lattice corners to numbers, blends the four corners around a point, and averages
 * such blends at rising frequency by weight.
 */
#include "engine/art/ValueNoise.hpp"

#include <cmath>

namespace eng {

float ValueNoise::Lattice(int32_t x, int32_t y) const {
  uint32_t h = seed_ * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return float(h & 0xFFFFFFu) / float(0xFFFFFF);
}

float ValueNoise::At(Vec2 p) const {
  const float fx = std::floor(p.x), fy = std::floor(p.y);
  const int32_t x = int32_t(fx), y = int32_t(fy);
  const float tx = p.x - fx, ty = p.y - fy;
  // The ease has zero slope at 0 and 1, so neighbouring cells join without a crease; 0.25 becomes
  // 0.15625.
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = Lattice(x, y), b = Lattice(x + 1, y), c = Lattice(x, y + 1), d = Lattice(x + 1, y + 1);
  const float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
  return top + (bottom - top) * sy;
}

float ValueNoise::Fractal(Vec2 p, int octaves) const {
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += At(p) * weight;
    total += weight;
    weight *= 0.5f;
    // Without the shift, the origin would hit corner (0, 0) in every octave.
    p = p * 2.0f + Vec2{17.3f, 5.1f};
  }
  return total > 0 ? sum / total : 0.5f;
}

}  // namespace eng
