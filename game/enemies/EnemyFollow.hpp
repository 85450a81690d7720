#pragma once
#include "game/enemies/Enemy.hpp"

namespace quarn {

// Sleeps until the heroine comes down to its height, then chases her left or right and strikes what it
// lands on. A wall it runs into locks the other direction for as long as it stays at that height.
class EnemyFollow : public eng::ComponentOf<EnemyFollow, Enemy> {
 public:
  eng::Ref<DiggerSound> RunAudio;
  eng::Ref<DiggerSound> FallingAudio;

  bool Asleep() const { return asleep; }

  void OnStart() override;
  void OnFixedStep() override;
  bool OnMoveTo(eng::Vec3 direction, WorldObject* wo) override;
  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;

  static void Describe(eng::TypeBuilder<EnemyFollow>& t);

 private:
  void WakeUpIfNear(const WorldObject& heroine);
  void Chase(const WorldObject& heroine);

  bool asleep = true;
  eng::Vec3 lockDirection{};
  float yLockDirection = -100;
};

}  // namespace quarn
