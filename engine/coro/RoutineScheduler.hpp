#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/coro/Routine.hpp"

namespace eng {

class Engine;
class Component;

// One started routine: its top frame, the deepest frame that is waiting, and what it waits for.
struct RoutineTask {
  Routine::Handle top;
  co::coroutine_handle<Routine::promise_type> leaf;
  Component* owner = nullptr;
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 while the slot is free
  uint64_t startOrder = 0;
  int fixedOrder = 0, frameOrder = 0;  // the owner type's execution order, looked up once at the start
  WaitKind kind = WaitKind::None;
  double until = 0;    // time for Seconds / RealSeconds
  uint64_t stamp = 0;  // phase counter to reach for NextFrame / FixedStep / EndOfFrame
  const PollWait* poll = nullptr;
  int running = 0;  // > 0 while some resume of this task is on the stack
  bool finished = false;
  bool killRequested = false;
  bool detached = false;                           // run to completion: not in the schedule
  alignas(8) unsigned char handleWaitStorage[32];  // the poll object of an awaited RoutineHandle
};

// Keeps every started routine and resumes them in the phase their wait names, in the owner's
// execution order for that phase, then start order.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine);
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  bool Running(const RoutineHandle& handle) const;
  void StopAllOwnedBy(const Component& owner);
  void RunToCompletion(Routine routine);

  // Phase entry points called by the frame loop.
  void RunFixedStepWaiters();
  void RunFrameWaiters();
  void RunEndOfFrameWaiters();

  void Suspend(Routine::Handle h, WaitKind kind, double param, const PollWait* poll);
  size_t LiveCount() const;
  // Entries every pass over the waiting routines walks, finished ones not yet dropped included.
  size_t TrackedCount() const { return live_.size(); }
  void DestroyAll();

 private:
  RoutineTask* Allocate();
  void Release(RoutineTask& task);
  void Resume(RoutineTask& task);
  void AfterResume(RoutineTask& task);
  void Kill(RoutineTask& task);
  void RunWaiters(WaitKind kind, bool fixedOrder);
  bool IsReady(const RoutineTask& task) const;
  void Compact();

  Engine& engine_;
  std::deque<RoutineTask> slots_;  // stable addresses
  std::vector<uint32_t> free_;
  std::vector<uint32_t> retired_;       // released, still in live_ until the next compaction
  std::vector<RoutineTask*> live_;      // start order
  std::vector<RoutineTask*> snapshot_;  // reused per phase
  uint64_t nextStart_ = 1;
};

}  // namespace eng
