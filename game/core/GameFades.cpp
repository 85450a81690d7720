// Fades of the game controller. They measure unscaled real time, so they run through pause and slow
// motion; each step waits one frame.
#include "engine/audio/SoundSource.hpp"
#include "engine/base/Mathx.hpp"
#include "engine/base/Tween.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameTime.hpp"

namespace quarn {

// The name is taken by value because the routine lives on across frames, after the caller's
// argument may be gone.
eng::Routine Game::FadeMixer(std::string name, float targetVolume, float time) {
  eng::Mixer& mixer = Owner().GetEngine().AudioMixer();
  float start = 0;
  if (!mixer.GetFloat(name, start)) start = 0;
  const double began = eng::Time::RealNowD();
  // With a time of zero the body never runs, so there is no division by zero and the target is set
  // at once below.
  for (double elapsed = 0; elapsed < time; elapsed = eng::Time::RealNowD() - began) {
    mixer.SetFloat(name, eng::Mathx::LerpUnclamped(start, targetVolume,
                                                   eng::Tween::CubicInOut01(float(elapsed / time))));
    co_await eng::NextFrame{};
  }
  // The loop stops at the first frame past the end, so its last step falls short: with a time of
  // 0.5, steps at 0.49 and 0.51 leave the volume at the 0.49 value until this line.
  mixer.SetFloat(name, targetVolume);
}

eng::Routine Game::FadeAudio(eng::Ref<eng::SoundSource> audio, float targetVolume, float time) {
  if (!audio) co_return;
  const float start = audio->Volume();
  const double began = eng::Time::RealNowD();
  for (double elapsed = 0; elapsed < time; elapsed = eng::Time::RealNowD() - began) {
    // The source may be destroyed while the fade runs.
    if (!audio) co_return;
    audio->SetVolume(
        eng::Mathx::LerpUnclamped(start, targetVolume, eng::Tween::CubicInOut01(float(elapsed / time))));
    co_await eng::NextFrame{};
  }
  if (audio) audio->SetVolume(targetVolume);
}

eng::Routine Game::FadeTime(float targetTimeScale, float targetPitch, float length) {
  eng::Mixer& mixer = Owner().GetEngine().AudioMixer();
  float startPitch = 1;
  if (!mixer.GetFloat(WorldPitch, startPitch)) startPitch = 1;
  // This one is not faded: it switches at the start, to 0 when returning to normal pitch and to
  // -20 for any other.
  mixer.SetFloat(DuckSlowMoVolume, targetPitch == 1.0f ? 0.0f : -20.0f);
  // Starting from the present scale lets a new fade take over from a half-finished one without a
  // jump. From 1 to 0.2, halfway through gives 0.6.
  const float startScale = GameTime::GetTimeScale(SlowMoPriority::Game);
  const double began = eng::Time::RealNowD();
  for (double elapsed = 0; elapsed < length; elapsed = eng::Time::RealNowD() - began) {
    const float t = eng::Tween::CubicInOut01(float(elapsed / length));
    GameTime::Slow(eng::Mathx::LerpUnclamped(startScale, targetTimeScale, t), SlowMoPriority::Game);
    mixer.SetFloat(WorldPitch, eng::Mathx::LerpUnclamped(startPitch, targetPitch, t));
    co_await eng::NextFrame{};
  }
  GameTime::Slow(targetTimeScale, SlowMoPriority::Game);
  mixer.SetFloat(WorldPitch, targetPitch);
}

}  // namespace quarn
