/*
 * Creates the runner's kept-alive object on demand and lets other threads hand it jobs through a
 * shared queue that OnFrame drains. The functions it gives out hold the queue weakly, so they do
 * not keep it alive after the runner is gone.
 */
#include "game/services/MainThreadRunner.hpp"

namespace quarn {

MainThreadRunner& MainThreadRunner::Initialize() {
  if (HasInstance()) return Instance();
  eng::Engine& engine = eng::Engine::Current();
  eng::SceneObject& object = engine.CreateObject(ObjectName);
  engine.SetKeepAlive(object);
  return object.Add<MainThreadRunner>();
}

MainThreadRunner::Job MainThreadRunner::CreateMainThreadRunner(Job action) {
  std::weak_ptr<eng::MainThreadQueue> queue = queue_;
  return [queue, action = std::move(action)] {
    // Copies the action rather than moving it, so the returned function can be invoked repeatedly.
    if (auto q = queue.lock()) q->Push(action);
  };
}

std::function<void(MainThreadRunner::Job)> MainThreadRunner::Enqueuer() {
  std::weak_ptr<eng::MainThreadQueue> queue = queue_;
  return [queue](Job job) {
    if (auto q = queue.lock()) q->Push(std::move(job));
  };
}

void MainThreadRunner::OnFrame() {
  queue_->Drain(1);
}

void MainThreadRunner::Describe(eng::TypeBuilder<MainThreadRunner>& t) {
  t.Name("MainThreadRunner").Base<SceneSingleton<MainThreadRunner>>();
}

}  // namespace quarn
