#pragma once
#include <utility>
#include <vector>

#include "engine/base/Random.hpp"

namespace quarn {

// An in-place random shuffle. The caller names the stream (the engine's shared one, or its own), so
// there is no hidden process-wide generator.
class ExtendList {
 public:
  // Fisher-Yates from the end: for n from the size down to 2, swap element n - 1 with a uniform pick
  // among the first n.
  template <class T>
  static void Shuffle(std::vector<T>& list, eng::Random& random) {
    for (int n = int(list.size()); n >= 2; --n)
      std::swap(list[size_t(random.Int(0, n))], list[size_t(n - 1)]);
  }
};

}  // namespace quarn
