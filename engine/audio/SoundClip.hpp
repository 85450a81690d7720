#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

// Float PCM, mono or stereo, interleaved. Sounds are synthesised from recipes, so a clip is
// usually made in code; nothing here decodes files.
class SoundClip {
 public:
  SoundClip() = default;
  SoundClip(std::vector<float> samples, int channels, int sampleRate);

  // A sine tone, mono.
  static std::shared_ptr<const SoundClip> Sine(float frequency, float seconds, int sampleRate = 48000,
                                               float amplitude = 1.0f);
  // Silence of a given length: keeps play heads honest where only the length is known. It holds no
  // samples (a headless game keeps hundreds of these), so Samples() is empty and Sample() answers 0.
  static std::shared_ptr<const SoundClip> Silence(float seconds, int sampleRate = 48000);
  static std::shared_ptr<const SoundClip> SilenceFrames(int64_t frames, int sampleRate);

  const std::vector<float>& Samples() const { return samples_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  int64_t Frames() const { return frames_; }
  double Length() const { return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0; }
  // Sample of one channel; a mono clip answers the same for both channels.
  float Sample(int64_t frame, int channel) const {
    if (samples_.empty()) return 0.0f;
    return samples_[size_t(frame) * size_t(channels_) + size_t(channel < channels_ ? channel : 0)];
  }

 private:
  std::vector<float> samples_;
  int channels_ = 1;
  int sampleRate_ = 48000;
  int64_t frames_ = 0;
};

}  // namespace eng
