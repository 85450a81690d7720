/*
 * Waits for a random moment, plays the burst and the sound, then picks the next moment. Either
 * reference may be empty; the trigger still counts.
 */
#include "game/effects/ParticleSystemTrigger.hpp"

#include <algorithm>

#include "engine/audio/SoundSource.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"

namespace quarn {

void ParticleSystemTrigger::Schedule() {
  // Ordering the two times first lets them be set either way round.
  const float lo = std::min(MinTime, MaxTime), hi = std::max(MinTime, MaxTime);
  next_ = eng::Time::Now() + Owner().GetEngine().SharedRandom().Range(lo, hi);
}

void ParticleSystemTrigger::OnStart() {
  Schedule();
}

void ParticleSystemTrigger::OnFrame() {
  if (eng::Time::Now() < next_) return;
  if (eng::ParticleEmitter* p = ParticleSystem.Get()) p->Play();
  if (eng::SoundSource* a = Audio.Get()) a->Play();
  ++triggers_;
  // The new wait starts from the present time, so after a long pause there is one trigger, not a
  // backlog.
  Schedule();
}

void ParticleSystemTrigger::Describe(eng::TypeBuilder<ParticleSystemTrigger>& t) {
  t.Name("ParticleSystemTrigger").Base<eng::Component>();
  t.Field("ParticleSystem", &ParticleSystemTrigger::ParticleSystem)
      .Field("MinTime", &ParticleSystemTrigger::MinTime)
      .Field("MaxTime", &ParticleSystemTrigger::MaxTime)
      .Field("Audio", &ParticleSystemTrigger::Audio);
}

}  // namespace quarn
