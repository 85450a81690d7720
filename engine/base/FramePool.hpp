#pragma once
#include <cstddef>

namespace eng {

// Size-class free lists for coroutine frames, so starting a routine in the fixed step does not touch
// the general heap once the pool is warm. Main thread only.
class FramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* p, std::size_t size);
  // Frames currently handed out (for leak checks in tests).
  static std::size_t Outstanding();
  // Keeps at least `small` free frames of each size class up to 1 KiB and `large` of the bigger ones,
  // so a burst of routines deeper than any seen before (a shot that breaks a block that flashes, while
  // a level loads) still finds its frames without the heap. Reserved frames stay for the process.
  static void Reserve(std::size_t small, std::size_t large);
};

}  // namespace eng
