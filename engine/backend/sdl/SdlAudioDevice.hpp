#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/IAudioOut.hpp"

namespace eng {

// Feeds the engine's mixer to SDL's audio device (float, stereo) from the main thread: each frame
// it mixes exactly the samples that frame's real time covers and queues them, so the play heads
// and the sound agree. When no device opens it logs a warning and the game plays on silently.
class SdlAudioDevice : public IAudioOut {
 public:
  explicit SdlAudioDevice(int sampleRate = 48000);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void Output(Mixer& mixer, double realDt) override;
  bool HasDevice() const override { return device_ != 0; }
  double QueuedSeconds() const;

 private:
  uint32_t device_ = 0;
  int sampleRate_;
  bool audioInit_ = false;
  double pendingFrames_ = 0;
  std::vector<float> scratch_;
};

}  // namespace eng
