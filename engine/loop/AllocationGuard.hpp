#pragma once
#include <atomic>
#include <cstdint>

namespace eng {

// Counts heap allocations. The engine only reads the counter; a test binary that replaces the global
// operator new bumps it (tests/helpers/CountingNew.cpp), so product builds pay nothing.
class AllocationGuard {
 public:
  static std::atomic<uint64_t>& Counter();
  static uint64_t Count() { return Counter().load(std::memory_order_relaxed); }
  // True when some operator new in this process counts into Counter().
  static bool& Installed();
};

}  // namespace eng
