/*
 * Exercises an event whose listeners come and go, also while it is being raised. Subscribe hands
 * out a token, Raise calls the current listeners, and Unsubscribe takes the token back. The other
 * tests compare the allocation counter before and after to show that entries are reused or
 * reserved.
 */
#include "engine/object/Event.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/loop/AllocationGuard.hpp"

namespace eng {
namespace {

TEST(EventTest, HandlersMayLeaveOrJoinWhileItIsRaised) {
  Event<int> e;
  std::vector<int> calls;
  int second = 0;
  // Captured by reference because the token is assigned after the lambda is built; it is read when
  // the event is raised.
  int first = e.Subscribe([&](int v) {
    calls.push_back(v);
    e.Unsubscribe(first);   // itself
    e.Unsubscribe(second);  // a later one: not called in this raise
    // Joins too late for the raise in progress: it is first called by Raise(2), giving 100 + 2.
    e.Subscribe([&](int w) { calls.push_back(100 + w); });
  });
  second = e.Subscribe([&](int v) { calls.push_back(-v); });
  e.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{1}));
  e.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 102}));
  EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, ListenersThatComeAndGoReuseReleasedEntries) {
  Event<int> e;
  int heard = 0;
  std::vector<int> tokens;
  for (int i = 0; i < 8; ++i) tokens.push_back(e.Subscribe([&heard](int v) { heard += v; }));
  for (int t : tokens) e.Unsubscribe(t);
  const uint64_t before = AllocationGuard::Counter().load();
  for (int round = 0; round < 3; ++round) {
    // Keeps the vector's capacity, so refilling it adds nothing to the count.
    tokens.clear();
    for (int i = 0; i < 8; ++i) tokens.push_back(e.Subscribe([&heard](int v) { heard += v; }));
    e.Raise(1);
    for (int t : tokens) e.Unsubscribe(t);
  }
  if (AllocationGuard::Installed()) {
    EXPECT_EQ(AllocationGuard::Counter().load(), before);
  }
  EXPECT_EQ(heard, 24);
  EXPECT_EQ(e.Count(), 0u);
}

// Room made beforehand: the first listeners ever, up to that many, find their entries waiting.
TEST(EventTest, ReservedRoomTakesItsFirstListenersWithoutTheHeap) {
  Event<int> e;
  e.Reserve(8);
  int heard = 0;
  // An array, so the tokens themselves take no heap.
  std::array<int, 8> tokens{};
  const uint64_t before = AllocationGuard::Counter().load();
  for (int& t : tokens) t = e.Subscribe([&heard](int v) { heard += v; });
  e.Raise(1);
  for (int t : tokens) e.Unsubscribe(t);
  const uint64_t after = AllocationGuard::Counter().load();
  if (AllocationGuard::Installed()) {
    EXPECT_EQ(after, before);
  }
  EXPECT_EQ(heard, 8);
  EXPECT_EQ(e.Count(), 0u);
}

}  // namespace
}  // namespace eng
