/*
 * Runs coroutines from reusable slots, resuming each when the frame phase it waits for arrives.
 * Start takes over the frame and runs it at once; when the routine suspends, Suspend notes its
 * deepest frame and its wait in the RoutineTask, and RunWaiters later resumes those that are due.
 * Release destroys the frame and retires the slot, and Compact then drops it from live_ before it
 * can be reused. The running count puts off destruction while a routine is on the stack.
 */
#include "engine/coro/RoutineScheduler.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {

namespace detail {
void SuspendOn(Routine::Handle h, WaitKind kind, double param, const PollWait* poll) {
  RoutineTask* task = h.promise().task;
  // A wait made in an awaited child reaches the same task as its parent's, since
  // Routine::await_suspend copies the task pointer down.
  if (!task) return;
  Engine::Current().Routines().Suspend(h, kind, param, poll);
}
}  // namespace detail

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {
  live_.reserve(256);
  snapshot_.reserve(256);
  free_.reserve(256);
  retired_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
  DestroyAll();
}

// A deque that grows at its end leaves its elements where they are, so the RoutineTask pointers in
// live_ and in the promises stay valid.
RoutineTask* RoutineScheduler::Allocate() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    slots_.back().generation = 0;
  }
  RoutineTask& t = slots_[index];
  // The generation must survive the reset below: a new slot goes from 0 to 1, Release makes it 2
  // and the next use 3, so a handle holding 1 no longer matches. On overflow 0 is skipped, because
  // it marks an empty handle.
  uint32_t gen = t.generation;
  t = RoutineTask{};
  t.index = index;
  t.generation = gen + 1 == 0 ? 1 : gen + 1;
  return &t;
}

void RoutineScheduler::Release(RoutineTask& task) {
  if (task.top) {
    Routine::Handle top = task.top;
    task.top = {};
    top.destroy();  // destroys the awaited children with it
  }
  if (task.owner) {
    --task.owner->routineCount_;
    task.owner = nullptr;
  }
  uint32_t gen = task.generation;
  task.finished = true;
  task.kind = WaitKind::None;
  task.generation = gen + 1 == 0 ? 1 : gen + 1;  // handles to it read "not running"
  // The slot is reused only after it has left the live list.
  retired_.push_back(task.index);
}

// Erase first, then free: if a slot were reused while its old entry was still in live_, the new
// routine would be listed twice.
void RoutineScheduler::Compact() {
  if (retired_.empty()) return;
  std::erase_if(live_, [](const RoutineTask* t) { return t->finished; });
  free_.insert(free_.end(), retired_.begin(), retired_.end());
  retired_.clear();
}

// When the start is refused, the frame still belongs to the Routine argument, whose destructor
// destroys it.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (owner.Dead() || !owner.Owner().ActiveInTree()) {
    Log::Error("Routine not started: object '" + owner.Owner().Name() + "' is inactive", &owner);
    return {};
  }
  RoutineTask* task = Allocate();
  task->top = routine.Release();
  task->leaf = task->top;
  task->top.promise().task = task;
  task->owner = &owner;
  ++owner.routineCount_;
  task->startOrder = nextStart_++;
  const ExecutionOrder order = engine_.OrderOf(owner.Type());
  task->fixedOrder = order.fixed;
  task->frameOrder = order.frame;
  live_.push_back(task);
  // Made before Resume: a routine that ends in its first run is released there, which changes the
  // generation, and the returned handle then reads as not running.
  RoutineHandle handle(task->index, task->generation);
  Resume(*task);
  return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  // The old wait is cleared before the frame runs, so a wait recorded by Suspend during the resume
  // is the one left afterwards.
  task.kind = WaitKind::None;
  task.poll = nullptr;
  ++task.running;
  task.leaf.resume();
  --task.running;
  AfterResume(task);
}

void RoutineScheduler::AfterResume(RoutineTask& task) {
  if (task.running > 0) return;
  if (task.finished || task.killRequested) Release(task);
}

void RoutineScheduler::Kill(RoutineTask& task) {
  if (task.generation == 0 || task.finished) return;
  if (task.running > 0) {
    task.killRequested = true;  // destroyed once control comes back out of it
    task.kind = WaitKind::None;
    return;
  }
  Release(task);
}

bool RoutineScheduler::Running(const RoutineHandle& handle) const {
  if (handle.Empty() || handle.Index() >= slots_.size()) return false;
  const RoutineTask& t = slots_[handle.Index()];
  return t.generation == handle.Generation() && !t.finished && !t.killRequested;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (!Running(handle)) return;
  Kill(slots_[handle.Index()]);
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (size_t i = 0; i < live_.size(); ++i) {
    RoutineTask* t = live_[i];
    if (t->owner == &owner && !t->finished) Kill(*t);
  }
}

void RoutineScheduler::Suspend(Routine::Handle h, WaitKind kind, double param, const PollWait* poll) {
  RoutineTask& t = *h.promise().task;
  t.leaf = h;
  t.kind = kind;
  t.poll = poll;
  switch (kind) {
    case WaitKind::NextFrame:
      // At phase 10 a param of 3 gives stamp 13, while 0 or 1 gives 11, so the wait lasts at least
      // until the next phase.
      t.stamp = engine_.FramePhaseCount() + static_cast<uint64_t>(param > 1 ? param : 1);
      break;
    case WaitKind::Seconds:
      t.until = engine_.ScaledTime() + param;
      t.stamp = engine_.FramePhaseCount() + 1;
      break;
    case WaitKind::RealSeconds:
      t.until = engine_.RealTime() + param;
      t.stamp = engine_.FramePhaseCount() + 1;
      break;
    case WaitKind::FixedStep:
      t.stamp = engine_.FixedStepCount() + 1;
      break;
    case WaitKind::EndOfFrame:
      t.stamp = engine_.EndOfFrameCount() + 1;
      break;
    case WaitKind::Poll:
      t.stamp = engine_.FramePhaseCount() + 1;
      break;
    case WaitKind::None:
      break;
  }
}

bool RoutineScheduler::IsReady(const RoutineTask& t) const {
  switch (t.kind) {
    case WaitKind::NextFrame:
      return engine_.FramePhaseCount() >= t.stamp;
    case WaitKind::Seconds:
      // The small margin absorbs rounding in summed times: ten double steps of 0.1 add up to
      // slightly less than 1.
      return engine_.FramePhaseCount() >= t.stamp && engine_.ScaledTime() >= t.until - 1e-9;
    case WaitKind::RealSeconds:
      return engine_.FramePhaseCount() >= t.stamp && engine_.RealTime() >= t.until - 1e-9;
    case WaitKind::FixedStep:
      return engine_.FixedStepCount() >= t.stamp;
    case WaitKind::EndOfFrame:
      return engine_.EndOfFrameCount() >= t.stamp;
    case WaitKind::Poll:
      return t.poll && t.poll->Ready();
    case WaitKind::None:
      return false;
  }
  return false;
}

void RoutineScheduler::RunWaiters(WaitKind kind, bool fixedOrder) {
  // The pass walks a copy because a resumed routine may start others, and Start appends to live_.
  // Those new ones wait for a later pass.
  snapshot_.clear();
  for (RoutineTask* t : live_) {
    if (t->finished || t->killRequested || t->detached || t->running > 0) continue;
    // The frame pass also serves timed and polled waits. Whether one is due is asked just before
    // its turn, so a poll sees what earlier routines in the pass changed.
    bool matches =
        t->kind == kind ||
        (kind == WaitKind::NextFrame &&
         (t->kind == WaitKind::Seconds || t->kind == WaitKind::RealSeconds || t->kind == WaitKind::Poll));
    if (matches) snapshot_.push_back(t);
  }
  if (snapshot_.empty()) {
    // Routines that finished where they started (they never waited) still leave the live list here;
    // skipping this when nothing waits let them pile up and every later pass walk them all.
    Compact();
    return;
  }
  // Owner's execution order for this phase, then start order: a total order, so an unstable sort (which,
  // unlike stable_sort, needs no buffer) is deterministic.
  std::sort(snapshot_.begin(), snapshot_.end(), [&](const RoutineTask* a, const RoutineTask* b) {
    const int va = fixedOrder ? a->fixedOrder : a->frameOrder,
              vb = fixedOrder ? b->fixedOrder : b->frameOrder;
    return va != vb ? va < vb : a->startOrder < b->startOrder;
  });
  for (RoutineTask* t : snapshot_) {
    // An earlier resume in this pass may have stopped this one.
    if (t->finished || t->killRequested || !IsReady(*t)) continue;
    Resume(*t);
  }
  Compact();
}

void RoutineScheduler::RunFixedStepWaiters() {
  RunWaiters(WaitKind::FixedStep, true);
}
void RoutineScheduler::RunFrameWaiters() {
  RunWaiters(WaitKind::NextFrame, false);
}
void RoutineScheduler::RunEndOfFrameWaiters() {
  RunWaiters(WaitKind::EndOfFrame, false);
}

void RoutineScheduler::RunToCompletion(Routine routine) {
  if (!routine.Valid()) return;
  RoutineTask* task = Allocate();
  task->detached = true;
  task->top = routine.Release();
  task->leaf = task->top;
  task->top.promise().task = task;
  live_.push_back(task);
  // Suspend still keeps leaf on the deepest frame, but IsReady is not asked, so a five second wait
  // is resumed at once. A routine that never returns keeps this loop from ending.
  while (!task->finished && !task->killRequested) {
    ++task->running;
    task->leaf.resume();
    --task->running;
  }
  Release(*task);
  Compact();
}

size_t RoutineScheduler::LiveCount() const {
  size_t n = 0;
  for (const RoutineTask* t : live_) n += (!t->finished && !t->detached) ? 1 : 0;
  return n;
}

void RoutineScheduler::DestroyAll() {
  for (RoutineTask* t : live_)
    if (!t->finished && t->running == 0) Release(*t);
  // With live_ empty no old entry can point at a retired slot, so the slots can go straight to the
  // free list.
  live_.clear();
  free_.insert(free_.end(), retired_.begin(), retired_.end());
  retired_.clear();
}

}  // namespace eng
