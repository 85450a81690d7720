/*
 * Serves blocks from one free list per power-of-two size class; larger requests go straight to the
 * heap. Allocate pops a block, Free pushes it back, and Reserve fills the lists ahead of time.
 * Blocks carry no header, so Free must be given the same size as Allocate to find the right class.
 * The state is per thread, so a block has to be freed on the thread that allocated it for the
 * lists and the count to stay right.
 */
#include "engine/base/FramePool.hpp"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QUARN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARN_ASAN 1
#endif
#endif
#ifdef QUARN_ASAN
#include <sanitizer/asan_interface.h>
// Pooled frames are poisoned while free, so a resumed dead routine still shows up under ASan.
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng {
namespace {

constexpr std::size_t kClasses = 8;  // 64, 128, ..., 8192 bytes
constexpr std::size_t kSmallest = 64;

// The link lives in the free block's own first bytes, so the lists need no extra memory.
struct FreeNode {
  FreeNode* next;
};

struct PoolState {
  FreeNode* heads[kClasses] = {};
  std::size_t outstanding = 0;
  ~PoolState() {
    for (auto*& head : heads) {
      while (head) {
        POOL_UNPOISON(head, sizeof(FreeNode));
        FreeNode* n = head->next;
        ::operator delete(head);
        head = n;
      }
    }
  }
};

thread_local PoolState pool;

// Sizes round up: 64 gives class 0, 65 gives class 1 and 8192 class 7, while 8193 gives -1 for the
// heap.
int ClassOf(std::size_t size) {
  std::size_t cap = kSmallest;
  for (std::size_t i = 0; i < kClasses; ++i, cap *= 2)
    if (size <= cap) return static_cast<int>(i);
  return -1;
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
  ++pool.outstanding;
  int c = ClassOf(size);
  if (c < 0) return ::operator new(size);
  if (FreeNode* n = pool.heads[c]) {
    POOL_UNPOISON(n, kSmallest << c);
    pool.heads[c] = n->next;
    return n;
  }
  return ::operator new(kSmallest << c);
}

void FramePool::Free(void* p, std::size_t size) {
  if (!p) return;
  --pool.outstanding;
  int c = ClassOf(size);
  if (c < 0) {
    ::operator delete(p);
    return;
  }
  auto* n = static_cast<FreeNode*>(p);
  n->next = pool.heads[c];
  pool.heads[c] = n;
  // The link stays unpoisoned because the list still has to read it.
  POOL_POISON(reinterpret_cast<char*>(n) + sizeof(FreeNode), (kSmallest << c) - sizeof(FreeNode));
}

void FramePool::Reserve(std::size_t small, std::size_t large) {
  for (std::size_t c = 0; c < kClasses; ++c) {
    const std::size_t bytes = kSmallest << c;
    // Classes 0 to 4 (64 to 1024 bytes) use `small`, and 5 to 7 use `large`.
    const std::size_t want = bytes <= 1024 ? small : large;
    std::size_t have = 0;
    // Counting stops at `want`, and free blocks already there count towards it, so a repeated call
    // adds only what is lacking.
    for (FreeNode* n = pool.heads[c]; n && have < want; n = n->next) ++have;
    for (; have < want; ++have) {
      auto* n = static_cast<FreeNode*>(::operator new(bytes));
      n->next = pool.heads[c];
      pool.heads[c] = n;
      POOL_POISON(reinterpret_cast<char*>(n) + sizeof(FreeNode), bytes - sizeof(FreeNode));
    }
  }
}

std::size_t FramePool::Outstanding() {
  return pool.outstanding;
}

}  // namespace eng
