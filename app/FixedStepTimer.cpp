/*
 * Measures fixed steps in milliseconds: OnFixedStep sets a start mark, and a system in the same
 * phase appends the elapsed time to the caller's vector, which must live as long as the timer
 * does.
 */
#include "app/FixedStepTimer.hpp"

#include <limits>

namespace quarn {

FixedStepTimer& FixedStepTimer::Install(eng::Engine& engine, std::vector<float>& out) {
  engine.SetExecutionOrder(eng::TypeOf<FixedStepTimer>(), {0, std::numeric_limits<int>::min()});
  eng::SceneObject& holder = engine.CreateObject("FixedStepTimer");
  engine.SetKeepAlive(holder);
  FixedStepTimer& timer = holder.Add<FixedStepTimer>();
  timer.out_ = &out;
  // The lambda holds the timer by reference, so OnDestroy has to remove the system by this id.
  timer.system_ =
      engine.AddSystem(eng::Phase::Fixed, std::numeric_limits<int>::max(), [&timer] { timer.StepEnded(); });
  return timer;
}

void FixedStepTimer::StepEnded() {
  // A step before this component's first start has no start mark.
  if (!out_ || start_ == std::chrono::steady_clock::time_point{}) return;
  const auto now = std::chrono::steady_clock::now();
  out_->push_back(std::chrono::duration<float, std::milli>(now - start_).count());
  // Clearing the mark keeps one start from being counted twice.
  start_ = {};
}

void FixedStepTimer::OnDestroy() {
  Owner().GetEngine().RemoveSystem(system_);
  out_ = nullptr;
}

}  // namespace quarn
