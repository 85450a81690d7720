#pragma once
#include "game/enemies/Enemy.hpp"

namespace quarn {

// Crawls around the outside of cube clusters: along floors, up walls, across ceilings and around corners,
// always clinging to a surface cell (the cell at Coord - up). It moves itself, cell to cell, with timed
// interpolations in the fixed step, and attacks the heroine, coins and the chicken it meets head-on.
class EnemySpider : public eng::ComponentOf<EnemySpider, Enemy> {
 public:
  eng::Ref<DiggerSound> RunAudio;
  float Speed = 5;

  eng::Vec3 Direction() const { return direction; }
  eng::Vec3 Up() const { return up; }
  bool Moving() const { return moving; }
  void SetHeading(eng::Vec3 dir, eng::Vec3 surfaceUp) {
    direction = dir;
    up = surfaceUp;
  }
  // The heading in the spider's own frame: on a ceiling left and right swap.
  eng::Vec3 LocalDirection() const;

  bool ShouldAttack(WorldObject* wo) override;
  void Initialize() override;
  void OnFixedStep() override;
  void OnDisable() override;
  eng::Routine Move(quarn::Coord target, eng::Vec3 targetUp, eng::Vec3 targetDirection, float duration);

  static void Describe(eng::TypeBuilder<EnemySpider>& t);

 private:
  void Decide();
  void StartMove(quarn::Coord target, eng::Vec3 targetUp, eng::Vec3 targetDirection, float duration);
  static quarn::Coord Offset(eng::Vec3 v) { return quarn::Coord(v); }

  eng::Vec3 direction{1, 0, 0};
  eng::Vec3 up{0, 1, 0};
  bool moving = false;
  eng::RoutineHandle moveRoutine;
};

}  // namespace quarn
