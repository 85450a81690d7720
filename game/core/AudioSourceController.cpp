/*
 * Two components that drive the volume of a sound source, by default the one on their own object.
 * One steps towards a target volume in real time and pauses or resumes playback around silence;
 * the other computes the volume afresh each frame from the height difference between its owner and
 * the digger.
 */
#include "game/core/AudioSourceController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.hpp"
#include "engine/loop/Time.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/core/Game.hpp"
#include "game/mechanics/Digger.hpp"

namespace quarn {

void AudioSourceController::OnCreate() {
  if (!Audio.WasSet()) Audio = Owner().Get<eng::SoundSource>();
}

void AudioSourceController::OnFrame() {
  eng::SoundSource* s = Audio.Get();
  if (!s) return;
  const float dt = eng::Time::RealDelta();
  float v = s->Volume();
  // The fade times are for the full range from 0 to 1: at 0.3 seconds, a frame of 0.03 seconds
  // moves the volume by 0.1. The max and min stop exactly on the target, so the test against 0
  // below is met once a fade to 0 ends. A time of 0 or less jumps there at once.
  if (v > TargetVolume)
    v = FadeOutTime > 0 ? std::max(TargetVolume, v - dt / FadeOutTime) : TargetVolume;
  else if (v < TargetVolume)
    v = FadeInTime > 0 ? std::min(TargetVolume, v + dt / FadeInTime) : TargetVolume;
  s->SetVolume(v);
  if (v == 0 && s->IsPlaying())
    s->Pause();
  else if (v != 0 && !s->IsPlaying())
    s->Play();
}

void AudioSourceController::OnDisable() {
  if (eng::SoundSource* s = Audio.Get()) s->SetVolume(TargetVolume);
}

void AudioSourceController::Describe(eng::TypeBuilder<AudioSourceController>& t) {
  t.Name("AudioSourceController").Base<eng::Component>();
  t.Field("Audio", &AudioSourceController::Audio)
      .Field("FadeInTime", &AudioSourceController::FadeInTime)
      .Field("FadeOutTime", &AudioSourceController::FadeOutTime)
      .Field("TargetVolume", &AudioSourceController::TargetVolume);
}

// Maps the distance to a linear p and eases it with two parabolas that meet at 0.5. With limits
// 0.5, 10 and 5, a digger 3.875 below the source gives 3.375 / 4.5 = 0.75, so p is 0.25 and the
// volume 0.125.
float VolumeByDistance::VolumeAt(float sourceY, float diggerY, float minDistance, float maxUp,
                                 float maxDown) {
  const float dy = std::fabs(sourceY - diggerY);
  const float maxD = diggerY > sourceY ? maxUp : maxDown;
  const float span = maxD - minDistance;
  // A maximum not above the minimum would divide by zero or flip the slope, so the fade becomes a
  // hard step at minDistance.
  const float p = 1.0f - (span > 0 ? std::clamp((dy - minDistance) / span, 0.0f, 1.0f)
                                   : (dy > minDistance ? 1.0f : 0.0f));
  return p < 0.5f ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
}

void VolumeByDistance::OnCreate() {
  if (!AudioSource.WasSet()) AudioSource = Owner().Get<eng::SoundSource>();
}

void VolumeByDistance::OnFrame() {
  if (!Game::HasInstance() || !Game::Instance().Ready()) return;
  const quarn::Digger* digger = Game::Instance().Digger.Get();
  eng::SoundSource* s = AudioSource.Get();
  if (!digger || !s) return;
  s->SetVolume(VolumeAt(Owner().GetTransform().Position().y, digger->Owner().GetTransform().Position().y,
                        MinDistance, MaxDistanceUp, MaxDistanceDown));
}

void VolumeByDistance::Describe(eng::TypeBuilder<VolumeByDistance>& t) {
  t.Name("VolumeByDistance").Base<eng::Component>();
  t.Field("MinDistance", &VolumeByDistance::MinDistance)
      .Field("MaxDistanceUp", &VolumeByDistance::MaxDistanceUp)
      .Field("MaxDistanceDown", &VolumeByDistance::MaxDistanceDown)
      .Field("AudioSource", &VolumeByDistance::AudioSource);
}

}  // namespace quarn
