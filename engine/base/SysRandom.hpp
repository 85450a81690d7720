#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

namespace eng {

// A private generator for the places that seed from a clock (enemy-kind shuffles, list shuffles). It never
// reads a clock itself: the caller derives the seed from the engine's injected clocks, so headless runs
// reproduce. Separate from Random so these draws never shift the shared stream.
//
// The generator is splitmix64 (one 64-bit add and a mix per draw): tiny, full period, identical everywhere,
// unlike the standard distributions whose results differ between standard libraries.
class SysRandom {
 public:
  explicit SysRandom(int32_t seed) : state_(static_cast<uint64_t>(static_cast<uint32_t>(seed))) {}

  uint32_t NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }
  // [0, 2^31 - 1).
  int Next() { return Next(0, 0x7fffffff); }
  // [0, maxExclusive); 0 when the range is empty.
  int Next(int maxExclusive) { return Next(0, maxExclusive); }
  // [minInclusive, maxExclusive); minInclusive when the range is empty (and nothing is drawn).
  int Next(int minInclusive, int maxExclusive);
  // [0, 1).
  double NextDouble() { return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0); }

  // Fisher-Yates over any container with size() and operator[].
  template <class Container>
  void Shuffle(Container& items) {
    for (size_t i = items.size(); i > 1; --i) {
      size_t j = static_cast<size_t>(Next(0, static_cast<int>(i)));
      using std::swap;
      swap(items[i - 1], items[j]);
    }
  }

 private:
  uint64_t NextU64();

  uint64_t state_;
};

}  // namespace eng
