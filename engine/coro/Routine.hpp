#pragma once
#include <cstdint>
#include <exception>

#include "engine/coro/Coroutine.hpp"

namespace eng {

class Component;
struct RoutineTask;
class Engine;

// What a suspended routine waits for. The awaitable object lives in the coroutine frame while it waits,
// so the scheduler keeps a pointer to it instead of copying predicates.
enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, FixedStep, EndOfFrame, Poll };

class PollWait {
 public:
  virtual ~PollWait() = default;
  virtual bool Ready() const = 0;
};

// A resumable routine (C++20 coroutine). It does nothing until started with Component::StartRoutine or
// awaited by another routine, which then owns it: destroying the awaiting routine destroys this one.
class Routine {
 public:
  struct promise_type;
  using Handle = co::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;
    co::coroutine_handle<promise_type> parent;
    bool insideAwaitSuspend = false;  // the parent is running us synchronously from its co_await

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a child: the child runs at once inside await_suspend (no symmetric transfer, so long
  // chains of children that finish at once never grow the stack).
  bool await_ready() const noexcept { return Done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Names a started routine; empty when the start failed. Reads "not running" once it ended or stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(uint32_t index, uint32_t generation) : index_(index), gen_(generation) {}
  bool Empty() const { return gen_ == 0; }
  bool Running() const;
  void Stop() const;
  uint32_t Index() const { return index_; }
  uint32_t Generation() const { return gen_; }
  bool operator==(const RoutineHandle&) const = default;

  // Awaiting a handle waits until that routine ends; it stays owned by whoever started it.
  bool await_ready() const { return !Running(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const {}

 private:
  uint32_t index_ = 0;
  uint32_t gen_ = 0;
};

// Resumes a routine in a loop until it ends, ignoring what it waits for.
void RunToCompletion(Routine routine);

}  // namespace eng
