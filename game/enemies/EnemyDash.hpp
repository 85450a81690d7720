#pragma once
#include "game/enemies/Enemy.hpp"

namespace quarn {

// Patrols like EnemyPatrol, and charges a target up to DashRange cells ahead: it stops, crouches for
// DashDelay, then lunges to the target's x within DashTime, striking it when it reaches its cell.
class EnemyDash : public eng::ComponentOf<EnemyDash, Enemy> {
 public:
  int DashRange = 2;
  float DashDelay = 0.4f;
  float DashTime = 0.3f;

  eng::Vec3 Direction() const { return direction; }
  void SetDirection(eng::Vec3 d) { direction = d; }

  using Enemy::ShouldAttack;
  // Left or right only: the first object within DashRange (those in between do not hide it) that the
  // base rule says to attack.
  bool ShouldAttack(eng::Vec3 dir, WorldObject*& target);

  void OnStart() override;
  void OnFixedStep() override;
  bool OnMoveTo(eng::Vec3 dir, WorldObject* wo) override;
  void StoppedBeforeFall() override;
  eng::Routine AttackRoutine(eng::Vec3 dir, eng::Ref<WorldObject> target, quarn::Coord targetCoord,
                             eng::NameId trigger) override;

  static void Describe(eng::TypeBuilder<EnemyDash>& t);

 private:
  eng::Vec3 direction{};
  float startTime = 0;
};

}  // namespace quarn
