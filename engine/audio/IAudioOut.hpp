#pragma once

namespace eng {

class Mixer;

// Where a frame's sound goes. Called once per frame in the output phase with the frame's real
// delta; every implementation moves the mixer's play heads by exactly that time.
class IAudioOut {
 public:
  virtual ~IAudioOut() = default;
  virtual void Output(Mixer& mixer, double realDt) = 0;
  virtual bool HasDevice() const = 0;
};

}  // namespace eng
