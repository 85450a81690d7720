#pragma once
#include <cstddef>

#include "app/InputRecording.hpp"
#include "engine/input/IInputSource.hpp"

namespace quarn {

// Plays a recording back into the engine: each poll delivers the next recorded frame's events, and
// NextDelta() is the real delta that frame ran with.
class ReplayInput final : public eng::IInputSource {
 public:
  explicit ReplayInput(const InputRecording& recording) : recording_(recording) {}

  bool Done() const { return next_ >= recording_.frames.size(); }
  double NextDelta() const { return Done() ? 0.0 : recording_.frames[next_].realDelta; }
  size_t FramesPlayed() const { return next_; }

  void Poll(std::vector<eng::InputEvent>& out) override;

 private:
  const InputRecording& recording_;
  size_t next_ = 0;
};

}  // namespace quarn
