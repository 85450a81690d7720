#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace eng {

// Hands work from other threads to the main thread. Any thread may Push; only the main thread drains. The
// lock is held just long enough to push or pop one job, and jobs run outside it, so a job may push more jobs
// and a producer never waits for a running job.
class MainThreadQueue {
 public:
  using Job = std::function<void()>;

  void Push(Job job);
  // Runs at most maxJobs jobs in FIFO order and returns how many ran. Jobs pushed while draining wait for a
  // later drain when the budget is spent. A job that throws has already left the queue; the exception reaches
  // the caller and the remaining jobs stay queued.
  size_t Drain(size_t maxJobs);
  size_t Size() const;
  bool Empty() const { return Size() == 0; }
  // Drops every queued job without running it.
  void Clear();

 private:
  bool Pop(Job& out);

  mutable std::mutex mutex_;
  std::deque<Job> jobs_;
};

}  // namespace eng
