#pragma once
#include "engine/audio/IAudioOut.hpp"

namespace eng {

// No device: the play heads still advance, only the samples are dropped.
class NullAudioOut : public IAudioOut {
 public:
  void Output(Mixer& mixer, double realDt) override;
  bool HasDevice() const override { return false; }
};

}  // namespace eng
