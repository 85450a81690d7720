/*
 * Builds clips from ready samples, a generated tone or a bare length. Sine goes through the
 * checking constructor, while SilenceFrames fills a default clip directly and so checks the rate
 * itself.
 */
#include "engine/audio/SoundClip.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace eng {

SoundClip::SoundClip(std::vector<float> samples, int channels, int sampleRate)
    : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
  if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("SoundClip: 1 or 2 channels");
  if (sampleRate_ <= 0) throw std::invalid_argument("SoundClip: sample rate must be positive");
  // Rounds down: five stereo samples count as two frames.
  frames_ = int64_t(samples_.size() / size_t(channels_));
}

std::shared_ptr<const SoundClip> SoundClip::Sine(float frequency, float seconds, int sampleRate,
                                                 float amplitude) {
  // 0.5 s at 48000 Hz makes 24000 frames; a negative length makes none.
  const auto frames = size_t(std::max(0.0, std::round(double(seconds) * sampleRate)));
  std::vector<float> samples(frames);
  const double step = 2.0 * std::numbers::pi * frequency / sampleRate;
  for (size_t i = 0; i < frames; ++i) samples[i] = float(amplitude * std::sin(step * double(i)));
  return std::make_shared<SoundClip>(std::move(samples), 1, sampleRate);
}

std::shared_ptr<const SoundClip> SoundClip::Silence(float seconds, int sampleRate) {
  return SilenceFrames(int64_t(std::max(0.0, std::round(double(seconds) * sampleRate))), sampleRate);
}

std::shared_ptr<const SoundClip> SoundClip::SilenceFrames(int64_t frames, int sampleRate) {
  if (sampleRate <= 0) throw std::invalid_argument("SoundClip: sample rate must be positive");
  auto clip = std::make_shared<SoundClip>();
  // Set directly because the constructor would derive the frame count from samples, and there are
  // none.
  clip->sampleRate_ = sampleRate;
  clip->frames_ = std::max<int64_t>(0, frames);
  return clip;
}

}  // namespace eng
