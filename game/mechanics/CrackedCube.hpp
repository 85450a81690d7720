#pragma once
#include "engine/coro/Routine.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/object/Ref.hpp"
#include "game/world/WorldObject.hpp"

namespace eng {
class SoundSource;
}

namespace quarn {

// A floor that cracks under a walker standing on it and gives way BreakDelay seconds later. Enemies
// never walk onto or off it, so it is the heroine (or another walker) that sets it off.
class CrackedCube : public eng::ComponentOf<CrackedCube, WorldObject> {
 public:
  float BreakDelay = 0.5f;
  eng::Ref<eng::SoundSource> CrackingAudio;
  eng::Ref<eng::ParticleEmitter> CrackingParticles;

  bool Breaking() const { return breaking_; }

  void Initialize() override;

  void OnSteppedOn(WorldObject* stepper) override;
  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;

  static void Describe(eng::TypeBuilder<CrackedCube>& t);

 private:
  eng::Routine AutoBreakRoutine(eng::Ref<WorldObject> breaker);

  bool breaking_ = false;
};

}  // namespace quarn
