/*
 * Exercises a job queue that threads push into and one thread drains. Drain takes a limit, runs at
 * most that many jobs in the order they were pushed, and returns how many it ran. The tests cover
 * the limit, pushes from other threads and from inside a running job, and a job that throws.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/platform/MainThreadQueue.hpp"

namespace eng {
namespace {

TEST(MainThreadQueue, DrainRunsJobsInOrderWithinItsBudget) {
  MainThreadQueue queue;
  std::vector<int> ran;
  for (int i = 0; i < 3; ++i) queue.Push([&ran, i] { ran.push_back(i); });
  // A job queued by a job waits for a later drain: two jobs queued in one frame run on two frames.
  queue.Push([&] { queue.Push([&ran] { ran.push_back(99); }); });

  EXPECT_EQ(queue.Drain(0), 0u);
  EXPECT_EQ(queue.Drain(1), 1u);
  EXPECT_EQ(ran, (std::vector<int>{0}));
  EXPECT_EQ(queue.Drain(1), 1u);
  EXPECT_EQ(ran, (std::vector<int>{0, 1}));
  // These two jobs are the push of 2 and the one that queues 99, so 99 is what remains.
  EXPECT_EQ(queue.Drain(2), 2u);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(queue.Size(), 1u);
  EXPECT_EQ(queue.Drain(10), 1u);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 99}));
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.Drain(1), 0u);
}

TEST(MainThreadQueue, ProducerThreadsKeepTheirOrderAndJobsRunOnTheDrainingThread) {
  constexpr int kProducers = 4, kJobs = 2000;
  MainThreadQueue queue;
  const std::thread::id mainId = std::this_thread::get_id();
  // Jobs run on the draining thread, so these lists need no lock; the counter below is atomic
  // because it counts jobs that break that rule.
  std::vector<std::vector<int>> seen(kProducers);
  std::atomic<int> offThread{0};

  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < kJobs; ++i) {
        queue.Push([&, p, i] {
          if (std::this_thread::get_id() != mainId) ++offThread;
          seen[p].push_back(i);
        });
      }
    });
  }
  int total = 0;
  // With a deadline, a lost job ends in a failed check instead of an endless loop.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (total < kProducers * kJobs && std::chrono::steady_clock::now() < deadline) {
    total += static_cast<int>(queue.Drain(1));  // the engine's pace: one job per frame
  }
  // Joining comes before the assertion, which may leave the function: destroying a joinable thread
  // terminates the program.
  for (std::thread& t : producers) t.join();

  ASSERT_EQ(total, kProducers * kJobs);
  EXPECT_EQ(offThread.load(), 0);
  for (const std::vector<int>& s : seen) {
    ASSERT_EQ(s.size(), static_cast<size_t>(kJobs));
    for (int i = 0; i < kJobs; ++i) ASSERT_EQ(s[i], i);
  }
}

TEST(MainThreadQueue, ARunningJobDoesNotBlockProducers) {
  MainThreadQueue queue;
  bool pushedWhileRunning = false;
  queue.Push([&] {
    // If the queue's lock were held while this job runs, the producer's push could not finish.
    auto pushed = std::async(std::launch::async, [&] { queue.Push([] {}); });
    pushedWhileRunning = pushed.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  });
  queue.Drain(1);
  EXPECT_TRUE(pushedWhileRunning);
  EXPECT_EQ(queue.Size(), 1u);
}

TEST(MainThreadQueue, AThrowingJobLeavesTheQueueAndTheRestStay) {
  MainThreadQueue queue;
  int later = 0;
  queue.Push([] { throw std::runtime_error("job failed"); });
  queue.Push([&] { ++later; });
  EXPECT_THROW(queue.Drain(5), std::runtime_error);
  EXPECT_EQ(later, 0);
  // The throwing job was already taken out, so this drain runs only the second one.
  EXPECT_EQ(queue.Drain(5), 1u);
  EXPECT_EQ(later, 1);

  queue.Push([&] { ++later; });
  queue.Clear();
  EXPECT_EQ(queue.Drain(5), 0u);
  // Clear drops the waiting job without running it, so the count stays at 1.
  EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace eng
