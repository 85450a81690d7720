#pragma once
#include <utility>
#include <vector>

#include "engine/input/InputEvent.hpp"
#include "engine/loop/Engine.hpp"

namespace quarn::test {

// A host that hands the engine the raw events of one frame at a time, the way a backend would.
class InputScript : public eng::IHost {
 public:
  explicit InputScript(eng::Engine& engine) : engine_(engine) { engine_.SetHost(this); }
  ~InputScript() override { engine_.SetHost(nullptr); }

  void Frame(std::vector<eng::InputEvent> events = {}) {
    next_ = std::move(events);
    engine_.RunFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  void PollEvents(eng::Engine&, std::vector<eng::InputEvent>& out) override {
    out.insert(out.end(), next_.begin(), next_.end());
    next_.clear();
  }
  void Present(eng::Engine&) override {}

 private:
  eng::Engine& engine_;
  std::vector<eng::InputEvent> next_;
};

inline eng::InputEvent Finger(eng::InputEventType type, eng::Vec2 position, int finger = 1) {
  return eng::InputEvent::TouchAt(type, finger, position);
}

}  // namespace quarn::test
