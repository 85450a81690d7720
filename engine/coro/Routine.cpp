#include "engine/coro/Routine.hpp"

#include <exception>
#include <new>

#include "engine/base/FramePool.hpp"
#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/coro/RoutineScheduler.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {

void* Routine::promise_type::operator new(std::size_t size) {
  return FramePool::Allocate(size);
}
void Routine::promise_type::operator delete(void* p, std::size_t size) {
  FramePool::Free(p, size);
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  const Object* context = task && task->owner ? task->owner : nullptr;
  if (Engine* e = Engine::CurrentOrNull())
    e->ReportUnhandled(what, context);
  else
    Log::Error("Unhandled error in a routine: " + what);
}

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    if (p.insideAwaitSuspend) return;  // the parent's co_await sees done() and goes on by itself
    Handle parent = p.parent;
    // The parent destroys this frame when it leaves its co_await; nothing here touches it afterwards.
    parent.resume();
    return;
  }
  if (p.task) p.task->finished = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle parent) {
  promise_type& child = handle_.promise();
  child.task = parent.promise().task;
  child.parent = parent;
  child.insideAwaitSuspend = true;
  handle_.resume();
  // The frame still exists: a finished routine rests at its final suspend point until destroyed.
  child.insideAwaitSuspend = false;
  return !handle_.done();
}

bool RoutineHandle::Running() const {
  Engine* e = Engine::CurrentOrNull();
  return e && !Empty() && e->Routines().Running(*this);
}

void RoutineHandle::Stop() const {
  if (Engine* e = Engine::CurrentOrNull()) e->Routines().Stop(*this);
}

namespace {
struct HandleWait : PollWait {
  RoutineHandle handle;
  bool Ready() const override { return !handle.Running(); }
};
}  // namespace

void RoutineHandle::await_suspend(Routine::Handle h) {
  // The poll object must live as long as the wait: keep it in the awaiting task.
  RoutineTask* task = h.promise().task;
  static_assert(sizeof(HandleWait) <= sizeof(task->handleWaitStorage), "storage too small");
  auto* wait = new (task->handleWaitStorage) HandleWait();
  wait->handle = *this;
  detail::SuspendOn(h, WaitKind::Poll, 0, wait);
}

void RunToCompletion(Routine routine) {
  Engine::Current().Routines().RunToCompletion(std::move(routine));
}

}  // namespace eng
