/*
 * Passes jobs through a mutex-guarded deque, which Drain empties one Pop at a time up to its
 * budget.
 */
#include "engine/platform/MainThreadQueue.hpp"

#include <utility>

namespace eng {

void MainThreadQueue::Push(Job job) {
  // Calling an empty std::function throws, so empty jobs are kept out here.
  if (!job) return;
  std::lock_guard<std::mutex> lock(mutex_);
  jobs_.push_back(std::move(job));
}

bool MainThreadQueue::Pop(Job& out) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (jobs_.empty()) return false;
  out = std::move(jobs_.front());
  jobs_.pop_front();
  return true;
}

size_t MainThreadQueue::Drain(size_t maxJobs) {
  size_t ran = 0;
  Job job;
  while (ran < maxJobs && Pop(job)) {
    ++ran;
    // Moving into a loop-local destroys each job's captures before the next job is popped.
    Job running = std::move(job);
    running();
  }
  return ran;
}

size_t MainThreadQueue::Size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return jobs_.size();
}

void MainThreadQueue::Clear() {
  std::deque<Job> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(jobs_);
  }
  // The jobs' captures are destroyed here, outside the lock: a capture's destructor may push.
}

}  // namespace eng
