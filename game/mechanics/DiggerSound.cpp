/*
 * Keeps a sound's wanted volume and play state for gameplay and passes them to an engine source
 * when there is one. Each frame moves Volume toward its target if fading is on, then pushes it to
 * the source; without a source, the play head is worked out from the start time and Length.
 */
#include "game/mechanics/DiggerSound.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.hpp"
#include "engine/loop/Time.hpp"
#include "engine/object/SceneObject.hpp"

namespace quarn {

void DiggerSound::OnCreate() {
  if (!Source.WasSet()) Source = Owner().Get<eng::SoundSource>();
}

void DiggerSound::OnFrame() {
  if (FadeToTarget) Fade();
  eng::SoundSource* s = Source.Get();
  // Carries over a Volume that other code wrote directly, as the death sequence does to silence
  // the side-move sound.
  if (s && s->Volume() != Volume) s->SetVolume(Volume);
}

void DiggerSound::OnDisable() {
  if (FadeToTarget) Volume = TargetVolume;
}

void DiggerSound::Fade() {
  float dt = eng::Time::RealDelta();
  // The fade times are for a full unit of volume: at 0.3 seconds, going from 1 to 0.5 takes 0.15.
  // Clamping lands exactly on the target, which the test for 0 below relies on; a time of 0 jumps
  // there.
  if (Volume > TargetVolume)
    Volume = FadeOutTime > 0 ? std::max(TargetVolume, Volume - dt / FadeOutTime) : TargetVolume;
  else if (Volume < TargetVolume)
    Volume = FadeInTime > 0 ? std::min(TargetVolume, Volume + dt / FadeInTime) : TargetVolume;
  eng::SoundSource* s = Source.Get();
  if (!s) return;
  if (Volume == 0 && s->IsPlaying())
    s->Pause();
  else if (Volume != 0 && !s->IsPlaying())
    s->Play();
}

void DiggerSound::Play() {
  started_ = true;
  startTime_ = eng::Time::RealNow();
  ++playCount_;
  if (eng::SoundSource* s = Source.Get()) {
    s->SetVolume(Volume);
    s->Play();
  }
}

void DiggerSound::Stop() {
  started_ = false;
  if (eng::SoundSource* s = Source.Get()) s->Stop();
}

bool DiggerSound::IsPlaying() const {
  if (const eng::SoundSource* s = Source.Get()) return s->IsPlaying();
  if (!started_) return false;
  return Loop || eng::Time::RealNow() - startTime_ < Length;
}

float DiggerSound::Time() const {
  if (const eng::SoundSource* s = Source.Get()) return s->IsPlaying() ? static_cast<float>(s->Time()) : 0.0f;
  if (!started_) return 0;
  float t = eng::Time::RealNow() - startTime_;
  // With Length 0.5, a loop 1.2 seconds in gives 0.2; a single play keeps counting past its end.
  return Loop && Length > 0 ? std::fmod(t, Length) : t;
}

void DiggerSound::Describe(eng::TypeBuilder<DiggerSound>& t) {
  t.Name("DiggerSound").Base<eng::Component>();
  t.Field("Source", &DiggerSound::Source);
  t.Field("Length", &DiggerSound::Length);
  t.Field("Loop", &DiggerSound::Loop);
  t.Field("Volume", &DiggerSound::Volume);
  t.Field("TargetVolume", &DiggerSound::TargetVolume);
  t.Field("FadeToTarget", &DiggerSound::FadeToTarget);
  t.Field("FadeInTime", &DiggerSound::FadeInTime);
  t.Field("FadeOutTime", &DiggerSound::FadeOutTime);
}

}  // namespace quarn
