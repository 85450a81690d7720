#pragma once
#include <cstdint>

namespace quarn {

// A well-mixed number per cell and purpose: the same tile always gets the same dressing and phase.
inline uint32_t CellHash(int section, int x, int y, uint32_t salt) {
  uint32_t h =
      uint32_t(section) * 73856093u ^ uint32_t(x) * 19349663u ^ uint32_t(y) * 83492791u ^ salt * 2654435761u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

}  // namespace quarn
