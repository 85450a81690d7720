#pragma once
#include "game/enemies/Enemy.hpp"

namespace quarn {

class Flyer;

// Flies back and forth along its row without falling. It attacks diagonally below (the heroine, coins,
// creatures, the chicken) and, level with it, only coins and creatures: she can pass beside it.
class EnemyFire : public eng::ComponentOf<EnemyFire, Enemy> {
 public:
  eng::Ref<quarn::Flyer> Flyer;

  eng::Vec3 Direction() const { return direction; }
  void SetDirection(eng::Vec3 d) { direction = d; }

  using Enemy::ShouldAttack;
  bool ShouldAttack(eng::Vec3 dir, WorldObject*& target);

  void OnCreate() override;
  void OnStart() override;
  void Initialize() override;
  void OnFixedStep() override;
  bool OnMoveTo(eng::Vec3 dir, WorldObject* wo) override;
  eng::Routine AttackRoutine(eng::Vec3 dir, eng::Ref<WorldObject> target, quarn::Coord targetCoord,
                             eng::NameId trigger) override;

  static void Describe(eng::TypeBuilder<EnemyFire>& t);

 private:
  eng::Vec3 direction{};
  float startTime = 0;
};

}  // namespace quarn
