#pragma once
#include <memory>

#include "engine/coro/Routine.hpp"

namespace eng {

// A piece of work that completes in a later frame (a scene load or unload, an HTTP request). Awaiting
// it waits until it is done.
struct AsyncState {
  bool done = false;
  bool failed = false;
  float progress = 0;
};

class AsyncOp : public PollWait {
 public:
  AsyncOp() : state_(std::make_shared<AsyncState>()) {}
  explicit AsyncOp(std::shared_ptr<AsyncState> s) : state_(std::move(s)) {}
  bool IsDone() const { return state_->done; }
  bool Failed() const { return state_->failed; }
  float Progress() const { return state_->progress; }
  void Complete(bool failed = false) {
    state_->done = true;
    state_->failed = failed;
    state_->progress = 1;
  }
  bool Ready() const override { return state_->done; }
  bool await_ready() const { return state_->done; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
  const std::shared_ptr<AsyncState>& State() const { return state_; }

 private:
  std::shared_ptr<AsyncState> state_;
};

}  // namespace eng
