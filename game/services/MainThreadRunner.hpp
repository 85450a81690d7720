#pragma once
#include <functional>
#include <memory>

#include "engine/platform/MainThreadQueue.hpp"
#include "game/core/SceneSingleton.hpp"

namespace quarn {

// Moves callbacks that arrive on other threads (store, ad network) onto the main thread: any thread
// enqueues, and each frame the runner takes at most one job and runs it, in the order queued.
class MainThreadRunner : public eng::ComponentOf<MainThreadRunner, SceneSingleton<MainThreadRunner>> {
 public:
  using Job = std::function<void()>;
  static constexpr const char* ObjectName = "MainThreadRunner";

  // Creates the runner (an object kept across scene loads) when there is none. Main thread only.
  static MainThreadRunner& Initialize();
  // Enqueues a job; callable from any thread once the runner exists.
  void RunJobOnMainThread(Job job) { queue_->Push(std::move(job)); }
  // An action that, invoked from any thread, enqueues `action`. It stays safe to invoke after the
  // runner is gone (the job then never runs).
  Job CreateMainThreadRunner(Job action);
  // A function that enqueues any job from any thread, for services that hand work over often.
  std::function<void(Job)> Enqueuer();
  size_t Pending() const { return queue_->Size(); }

  void OnFrame() override;
  static void Describe(eng::TypeBuilder<MainThreadRunner>& t);

 private:
  std::shared_ptr<eng::MainThreadQueue> queue_ = std::make_shared<eng::MainThreadQueue>();
};

}  // namespace quarn
