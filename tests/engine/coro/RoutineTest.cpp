/*
 * Pins how coroutine routines start, resume, nest and stop under the engine's frame loop. A
 * routine is started on a component, runs at once up to its first wait, and goes on when RunFrame
 * is called; its life is tied to the object that owns that component. The small coroutines here
 * write words into a shared Trace, so a joined string shows both what ran and in which order.
 * Handles, log entries and frame counts cover what the trace cannot show.
 */
#include <gtest/gtest.h>

#include "engine/base/FramePool.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/coro/RoutineScheduler.hpp"
#include "engine/loop/Engine.hpp"
#include "tests/helpers/Trace.hpp"

namespace {
using namespace eng;
using testing_support::Trace;

class Host : public ComponentOf<Host> {
 public:
  static void Describe(TypeBuilder<Host>& t) { t.Name("Host").Base<Component>(); }
};

// Needs n frames after the start: the first word comes at once and the end word after the last
// wait. The tag is taken by value because the coroutine frame outlives the call; the trace is a
// reference and has to outlive the routine.
Routine Steps(Trace& t, std::string tag, int n) {
  for (int i = 0; i < n; ++i) {
    t.Add(tag + std::to_string(i));
    co_await NextFrame{};
  }
  t.Add(tag + "end");
}

TEST(Routine, StartsSynchronouslyUpToTheFirstWait) {
  Trace t;
  Engine e;
  auto& h = e.CreateObject("h").Add<Host>();
  RoutineHandle handle = h.StartRoutine(Steps(t, "a", 2));
  EXPECT_EQ(t.Joined(), "a0");
  EXPECT_TRUE(handle.Running());
  e.RunFrame();
  EXPECT_EQ(t.Joined(), "a0 a1");
  e.RunFrame();
  EXPECT_EQ(t.Joined(), "a0 a1 aend");
  EXPECT_FALSE(handle.Running());
}

enum class OwnerEvent { DeactivateObject, DeactivateParent, DestroyObject, DisableComponent, StopHandle };

struct OwnershipCase {
  OwnerEvent event;
  bool keepsRunning;
};

// Found by GoogleTest through argument lookup, so a failing case prints its event instead of raw
// bytes.
void PrintTo(const OwnershipCase& c, std::ostream* os) {
  *os << "event " << static_cast<int>(c.event) << (c.keepsRunning ? ", keeps running" : ", stops");
}

class RoutineOwnership : public ::testing::TestWithParam<OwnershipCase> {};

TEST_P(RoutineOwnership, OwnerLossStopsWithoutResumingButDisableDoesNot) {
  const OwnershipCase c = GetParam();
  Trace t;
  Engine e;
  SceneObject& parent = e.CreateObject("parent");
  SceneObject& obj = e.CreateObject("obj", &parent);
  auto& h = obj.Add<Host>();
  RoutineHandle handle = h.StartRoutine(Steps(t, "r", 3));
  switch (c.event) {
    case OwnerEvent::DeactivateObject:
      obj.SetActive(false);
      break;
    case OwnerEvent::DeactivateParent:
      parent.SetActive(false);
      break;
    case OwnerEvent::DestroyObject:
      e.Destroy(obj);
      break;
    case OwnerEvent::DisableComponent:
      h.SetEnabled(false);
      break;
    case OwnerEvent::StopHandle:
      h.StopRoutine(handle);
      break;
  }
  // Asked before any frame runs: a stop takes effect inside the call that caused it, not at the
  // next frame.
  EXPECT_EQ(handle.Running(), c.keepsRunning);
  // More frames than the three the routine needs, so a survivor reaches its end and a stopped one
  // has every chance to show a stray resume.
  e.RunFrames(5);
  EXPECT_EQ(t.Joined(), c.keepsRunning ? "r0 r1 r2 rend" : "r0");
  if (c.event == OwnerEvent::DeactivateObject) {
    // Reactivation does not bring a stopped routine back.
    obj.SetActive(true);
    e.RunFrames(2);
    EXPECT_EQ(t.Joined(), "r0");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RoutineOwnership,
                         ::testing::Values(OwnershipCase{OwnerEvent::DeactivateObject, false},
                                           OwnershipCase{OwnerEvent::DeactivateParent, false},
                                           OwnershipCase{OwnerEvent::DestroyObject, false},
                                           OwnershipCase{OwnerEvent::DisableComponent, true},
                                           OwnershipCase{OwnerEvent::StopHandle, false}));

TEST(Routine, StartOnInactiveOwnerLogsAndReturnsEmptyHandle) {
  TestLog log;
  Trace t;
  Engine e;
  SceneObject& obj = e.CreateObject("Sleeper");
  auto& h = obj.Add<Host>();
  obj.SetActive(false);
  // Calling Steps only creates the coroutine; its body waits for StartRoutine, so a refused start
  // leaves the trace empty.
  RoutineHandle handle = h.StartRoutine(Steps(t, "r", 1));
  EXPECT_TRUE(handle.Empty());
  EXPECT_EQ(t.Joined(), "");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine not started: object 'Sleeper' is inactive"));
}

TEST(Routine, RoutineStartedOnAnotherObjectBelongsToThatObject) {
  Trace t;
  Engine e;
  auto& a = e.CreateObject("a").Add<Host>();
  SceneObject& bObj = e.CreateObject("b");
  auto& b = bObj.Add<Host>();
  // Code of a, started on b: a's loss does not matter, b's does.
  RoutineHandle handle = b.StartRoutine(Steps(t, "r", 3));
  e.Destroy(a.Owner());
  e.RunFrame();
  EXPECT_TRUE(handle.Running());
  bObj.SetActive(false);
  EXPECT_FALSE(handle.Running());
}

Routine Child(Trace& t, std::string tag, int frames) {
  t.Add(tag + ".begin");
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  t.Add(tag + ".end");
}

// A child that ends without waiting hands control back in the same call, so c2 begins before
// StartRoutine returns. After c2's second wait the parent goes on in that same frame, without
// losing one.
Routine Parent(Trace& t) {
  t.Add("p.begin");
  co_await Child(t, "c1", 0);  // finishes at once
  co_await Child(t, "c2", 2);
  t.Add("p.end");
}

TEST(Routine, NestedRoutinesRunInOrder) {
  Trace t;
  Engine e;
  auto& h = e.CreateObject("h").Add<Host>();
  h.StartRoutine(Parent(t));
  EXPECT_EQ(t.Joined(), "p.begin c1.begin c1.end c2.begin");
  e.RunFrames(2);
  EXPECT_EQ(t.Joined(), "p.begin c1.begin c1.end c2.begin c2.end p.end");
}

Routine Deep(Trace& t, int depth) {
  if (depth == 0) {
    co_await NextFrame{};
    t.Add("leaf.resumed");
    co_return;
  }
  co_await Deep(t, depth - 1);
  t.Add("up" + std::to_string(depth));
}

TEST(Routine, StoppingWhileAwaitingAChainDestroysTheWholeChainUnresumed) {
  Trace t;
  Engine e;
  auto& h = e.CreateObject("h").Add<Host>();
  size_t before = FramePool::Outstanding();
  RoutineHandle handle = h.StartRoutine(Deep(t, 3));
  // One frame for each of the depths 3, 2, 1 and 0. The count is static, so it is compared with a
  // baseline rather than with zero.
  EXPECT_EQ(FramePool::Outstanding(), before + 4);
  handle.Stop();
  // The frames go back inside Stop itself, without waiting for the scheduler's next pass.
  EXPECT_EQ(FramePool::Outstanding(), before);
  e.RunFrames(3);
  EXPECT_EQ(t.Joined(), "");
}

TEST(Routine, AwaitedHandleOwnedElsewhereRunsOnWhenTheWaiterStops) {
  Trace t;
  Engine e;
  auto& a = e.CreateObject("a").Add<Host>();
  auto& b = e.CreateObject("b").Add<Host>();
  RoutineHandle other = b.StartRoutine(Steps(t, "o", 3));
  // The lambda takes its data as parameters, which are kept in the coroutine frame. Captures would
  // live in the temporary lambda object, which is gone by the time the routine resumes.
  RoutineHandle waiter = a.StartRoutine([](RoutineHandle h, Trace& tr) -> Routine {
    co_await h;
    tr.Add("waiter.done");
  }(other, t));
  e.RunFrames(5);
  EXPECT_EQ(t.Joined(), "o0 o1 o2 oend waiter.done");

  t.Clear();
  other = b.StartRoutine(Steps(t, "o", 2));
  waiter = a.StartRoutine([](RoutineHandle h, Trace& tr) -> Routine {
    co_await h;
    tr.Add("waiter.done");
  }(other, t));
  // Stops the waiter alone: the routine it awaits belongs to b and still reaches its end, but
  // waiter.done is not written.
  a.Owner().SetActive(false);
  e.RunFrames(4);
  EXPECT_EQ(t.Joined(), "o0 o1 oend");
}

Routine Immediate() {
  co_return;
}

Routine ManyImmediateAwaits(int n, int& count) {
  for (int i = 0; i < n; ++i) {
    co_await Immediate();
    ++count;
  }
}

TEST(Routine, HundredThousandAwaitsOfRoutinesThatFinishAtOnceDoNotGrowTheStack) {
  Engine e;
  auto& h = e.CreateObject("h").Add<Host>();
  int count = 0;
  h.StartRoutine(ManyImmediateAwaits(100000, count));
  // No frame has run, so the whole loop finished inside StartRoutine. Resuming the parent by a
  // nested call per await would be about 100000 calls deep here.
  EXPECT_EQ(count, 100000);
}

Routine FinishAtOnce(int& ran) {
  ++ran;
  co_return;
}

// Routines that never wait leave the schedule in the frame they ran, also when nothing else is
// waiting: the scheduler's list stays flat however many have run.
TEST(Routine, RoutinesThatFinishAtOnceDoNotPileUpInTheSchedule) {
  Engine e;
  auto& h = e.CreateObject("h").Add<Host>();
  e.RunFrame();
  int ran = 0;
  for (int frame = 0; frame < 500; ++frame) {
    for (int i = 0; i < 20; ++i) h.StartRoutine(FinishAtOnce(ran));
    e.RunFrame();
    // The bound is one frame's worth of starts; if finished entries stayed, the second frame would
    // already show 40.
    ASSERT_LE(e.Routines().TrackedCount(), 20u) << "frame " << frame;
  }
  EXPECT_EQ(ran, 10000);
}

TEST(Routine, RunToCompletionIgnoresWaits) {
  Trace t;
  Engine e;
  RunToCompletion(Steps(t, "w", 3));
  EXPECT_EQ(t.Joined(), "w0 w1 w2 wend");
  // The waits were stepped through without the engine, whose frame counter has not moved.
  EXPECT_EQ(e.FrameCount(), 0u);
}

TEST(Routine, ResumptionOrderIsOwnerOrderThenStartOrder) {
  struct Late : ComponentOf<Late> {
    static void Describe(TypeBuilder<Late>& t) { t.Name("LateOwner").Base<Component>(); }
  };
  Engine e;
  // Set before the components exist. Late is created and started first, so finding it last in the
  // trace shows that the execution order outranks creation and start order.
  e.SetExecutionOrder(TypeOf<Late>(), {80, 0});
  Trace t;
  auto& late = e.CreateObject("late").Add<Late>();
  auto& early = e.CreateObject("early").Add<Host>();
  late.StartRoutine(Steps(t, "L", 1));
  early.StartRoutine(Steps(t, "E", 1));
  early.StartRoutine(Steps(t, "F", 1));
  // Drops the words written by the synchronous starts, leaving only the order of resumption.
  t.Clear();
  e.RunFrame();
  EXPECT_EQ(t.Joined(), "Eend Fend Lend");
}

TEST(Routine, ExceptionEndsOnlyThatRoutine) {
  TestLog log;
  Trace t;
  Engine e;
  int reported = 0;
  e.OnUnhandledError.Subscribe([&](const std::string&) { ++reported; });
  auto& h = e.CreateObject("h").Add<Host>();
  h.StartRoutine([](Trace& tr) -> Routine {
    // The wait moves the throw out of StartRoutine and into a frame, where the engine has to catch
    // it and report it.
    co_await NextFrame{};
    tr.Add("before");
    throw std::runtime_error("broken routine");
  }(t));
  h.StartRoutine(Steps(t, "ok", 2));
  e.RunFrames(3);
  EXPECT_EQ(reported, 1);
  EXPECT_NE(t.Joined().find("okend"), std::string::npos);
  // The routine that threw has left the schedule as well, not just the one that ended normally.
  EXPECT_EQ(e.Routines().LiveCount(), 0u);
}

}  // namespace
