/*
 * Steps a 64-bit state by a fixed increment, scrambles a copy into the output, and scales 32 bits
 * of it onto integer ranges.
 */
#include "engine/base/SysRandom.hpp"

namespace eng {

uint64_t SysRandom::NextU64() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

int SysRandom::Next(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span =
      static_cast<uint64_t>(static_cast<uint32_t>(maxExclusive) - static_cast<uint32_t>(minInclusive));
  // Multiply-shift maps 32 random bits onto the span without the modulo's division.
  uint32_t offset = static_cast<uint32_t>((static_cast<uint64_t>(NextU32()) * span) >> 32);
  // Adding as unsigned wraps exactly for negative bounds: -5 with offset 3 gives -2.
  return static_cast<int>(static_cast<uint32_t>(minInclusive) + offset);
}

}  // namespace eng
