#pragma once
#include <chrono>
#include <vector>

#include "engine/loop/Engine.hpp"

namespace quarn {

// Times each fixed step for the run report: from the first fixed hook of the step (this component
// runs before every other one) to the end of the step's last fixed system (body integration and the
// trigger diff included). Pending starts and fixed-step routine waits of the step are not counted.
class FixedStepTimer final : public eng::ComponentOf<FixedStepTimer> {
 public:
  // Puts a timer on a keep-alive object of the engine; its measurements go to `out`.
  static FixedStepTimer& Install(eng::Engine& engine, std::vector<float>& out);

  void OnFixedStep() override { start_ = std::chrono::steady_clock::now(); }
  void OnDestroy() override;
  static void Describe(eng::TypeBuilder<FixedStepTimer>& t) {
    t.Name("FixedStepTimer").Base<eng::Component>();
  }

 private:
  void StepEnded();
  std::vector<float>* out_ = nullptr;
  int system_ = 0;
  std::chrono::steady_clock::time_point start_{};
};

}  // namespace quarn
