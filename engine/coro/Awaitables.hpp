#pragma once
#include <utility>

#include "engine/coro/Routine.hpp"

namespace eng {

namespace detail {
// Registers the waiting routine with its task; defined with the scheduler.
void SuspendOn(Routine::Handle h, WaitKind kind, double param, const PollWait* poll);
}  // namespace detail

// The next frame phase that starts after this point.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::NextFrame, 0, nullptr); }
  void await_resume() const noexcept {}
};

// n frame phases.
struct Frames {
  int count = 1;
  explicit Frames(int n) : count(n) {}
  bool await_ready() const noexcept { return count <= 0; }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::NextFrame, count, nullptr); }
  void await_resume() const noexcept {}
};

// Scaled game seconds (stops while paused, slows under slow motion). Checked in the frame phase.
struct Seconds {
  double seconds;
  explicit Seconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::Seconds, seconds, nullptr); }
  void await_resume() const noexcept {}
};

// Unscaled real seconds (runs on while paused).
struct RealSeconds {
  double seconds;
  explicit RealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SuspendOn(h, WaitKind::RealSeconds, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

// Resumes after the hooks, bodies and triggers of the next fixed step.
struct FixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::FixedStep, 0, nullptr); }
  void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after the late hooks.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::EndOfFrame, 0, nullptr); }
  void await_resume() const noexcept {}
};

// Waits until the predicate holds; checked at once, then once per frame phase.
template <class F>
struct Until : PollWait {
  F pred;
  explicit Until(F p) : pred(std::move(p)) {}
  bool Ready() const override { return pred(); }
  bool await_ready() const { return pred(); }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::Poll, 0, this); }
  void await_resume() const noexcept {}
};

// Waits while the predicate holds; checked at once, then once per frame phase.
template <class F>
struct While : PollWait {
  F pred;
  explicit While(F p) : pred(std::move(p)) {}
  bool Ready() const override { return !pred(); }
  bool await_ready() const { return !pred(); }
  void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::Poll, 0, this); }
  void await_resume() const noexcept {}
};

}  // namespace eng
