#pragma once
#include "game/enemies/Enemy.hpp"

namespace quarn {

// Walks back and forth along its platform (its walker stops before gaps), turning at whatever blocks it
// and attacking what it should attack when that blocks it. Stepped on without harm (a spiky back) it
// pauses for a moment.
class EnemyPatrol : public eng::ComponentOf<EnemyPatrol, Enemy> {
 public:
  eng::Ref<DiggerSound> RunAudio;

  eng::Vec3 Direction() const { return direction; }
  void SetDirection(eng::Vec3 d) { direction = d; }

  void OnStart() override;
  void OnFixedStep() override;
  bool OnMoveTo(eng::Vec3 dir, WorldObject* wo) override;
  void StoppedBeforeFall() override;
  void OnSteppedOn(WorldObject* stepper) override;
  void OnHit(eng::Vec3 dir, WorldObject* hitter, WorldObject* medium) override;

  static void Describe(eng::TypeBuilder<EnemyPatrol>& t);

 private:
  eng::Vec3 direction{};
  float startTime = 0;
  eng::Ref<WorldObject> lastBlocker;
};

}  // namespace quarn
