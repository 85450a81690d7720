/*
 * Turns elapsed real time into a whole number of stereo frames, mixes them in chunks and queues
 * them with SDL. The constructor opens the device, queues a little silence and starts playback;
 * Output then runs once per game frame. The mixer moves forward even when nothing can be heard.
 */
#include "engine/backend/sdl/SdlAudioDevice.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.hpp"
#include "engine/base/Log.hpp"

namespace eng {

namespace {
constexpr int ChunkFrames = 1024;
constexpr double PrefillSeconds = 0.05;    // absorbs frame-time jitter
constexpr double MaxQueuedSeconds = 0.25;  // after a stall, drop sound instead of lagging behind
}  // namespace

SdlAudioDevice::SdlAudioDevice(int sampleRate) : sampleRate_(sampleRate) {
  scratch_.resize(size_t(ChunkFrames) * 2);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("Audio device could not be opened; playing silently");
    return;
  }
  // Records that the subsystem needs a matching quit in the destructor, even if opening the device
  // fails next.
  audioInit_ = true;
  SDL_AudioSpec want{};
  want.freq = sampleRate_;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = ChunkFrames;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if the hardware differs
  if (device_ == 0) {
    Log::Warning("Audio device could not be opened; playing silently");
    return;
  }
  // At 48000 Hz this is 2400 frames, or 4800 floats.
  std::vector<float> silence(size_t(PrefillSeconds * sampleRate_) * 2, 0.0f);
  SDL_QueueAudio(device_, silence.data(), Uint32(silence.size() * sizeof(float)));
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudioDevice::QueuedSeconds() const {
  // A stereo float frame takes 8 bytes, so 384000 queued bytes at 48000 Hz are one second.
  return device_ ? double(SDL_GetQueuedAudioSize(device_)) / (sizeof(float) * 2 * double(sampleRate_)) : 0.0;
}

void SdlAudioDevice::Output(Mixer& mixer, double realDt) {
  if (!device_ || mixer.SampleRate() != sampleRate_) {
    mixer.Advance(realDt);
    return;
  }
  pendingFrames_ += std::max(0.0, realDt) * sampleRate_;
  auto frames = int64_t(std::floor(pendingFrames_));
  // The fraction carries over: 333.33 frames due mix 333 now and leave 0.33 for next time.
  pendingFrames_ -= double(frames);
  while (frames > 0) {
    const int n = int(std::min<int64_t>(frames, ChunkFrames));
    // Mixed even when the queue is full, so the mixer's time keeps up while the sound is dropped.
    mixer.Mix(scratch_.data(), n);
    if (QueuedSeconds() < MaxQueuedSeconds)
      SDL_QueueAudio(device_, scratch_.data(), Uint32(size_t(n) * 2 * sizeof(float)));
    frames -= n;
  }
}

}  // namespace eng
