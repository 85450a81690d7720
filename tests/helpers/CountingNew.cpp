// Replaces the global operator new of the test binary so the engine's allocation checks can count.
#include <cstdlib>
#include <new>

#include "engine/loop/AllocationGuard.hpp"

namespace {
// Runs during static initialisation, so the flag is set before main and tells the guard that its
// counter is being fed.
struct Install {
  Install() { eng::AllocationGuard::Installed() = true; }
} install;

void* Allocate(std::size_t size) {
  eng::AllocationGuard::Counter().fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory here, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
// Counts for itself instead of calling Allocate, whose bad_alloc would end the program when
// leaving a noexcept function.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  eng::AllocationGuard::Counter().fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  eng::AllocationGuard::Counter().fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
// Memory comes from malloc, so each delete form must use free.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
