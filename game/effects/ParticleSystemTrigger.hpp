#pragma once

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class ParticleEmitter;
class SoundSource;
}  // namespace eng

namespace quarn {

// Plays a particle burst (and a sound, when set) now and then: after each trigger the next one comes
// a uniform [`MinTime`, `MaxTime`] seconds of game time later.
class ParticleSystemTrigger : public eng::ComponentOf<ParticleSystemTrigger> {
 public:
  eng::Ref<eng::ParticleEmitter> ParticleSystem;
  float MinTime = 5, MaxTime = 10;
  eng::Ref<eng::SoundSource> Audio;

  float NextTrigger() const { return next_; }
  int Triggers() const { return triggers_; }

  void OnStart() override;
  void OnFrame() override;
  static void Describe(eng::TypeBuilder<ParticleSystemTrigger>& t);

 private:
  void Schedule();
  float next_ = 0;
  int triggers_ = 0;
};

}  // namespace quarn
