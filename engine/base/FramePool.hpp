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
};

}  // namespace eng
