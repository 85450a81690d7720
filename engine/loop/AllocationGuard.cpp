/*
 * Function-local statics give the whole process one counter and one flag, built on first use.
 */
#include "engine/loop/AllocationGuard.hpp"

namespace eng {

std::atomic<uint64_t>& AllocationGuard::Counter() {
  static std::atomic<uint64_t> counter{0};
  return counter;
}

bool& AllocationGuard::Installed() {
  static bool installed = false;
  return installed;
}

}  // namespace eng
