/*
 * Moves a creature cell by cell along surfaces without a walker. When no move or attack is
 * running, OnFixedStep calls Decide, which looks at three cells (under the feet, ahead, and under
 * the one ahead) and starts an attack or a Move. Move books the goal cell at once, glides there in
 * fixed steps and sets the new up and direction at the end. Both vectors are in world axes, and
 * the surface cell is found from them, so they must stay perpendicular.
 */
#include "game/enemies/EnemySpider.hpp"

#include <cmath>

#include "engine/base/Mathx.hpp"
#include "engine/base/Quat.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"
#include "game/enemies/EnemyMotion.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {
const eng::NameId kDirection("direction"), kAttackRightPrepare("attackRightPrepare"),
    kAttackLeftPrepare("attackLeftPrepare");
}  // namespace

eng::Vec3 EnemySpider::LocalDirection() const {
  // On a ceiling up is (0, -1, 0), so a world direction of (1, 0, 0) becomes (-1, 0, 0) here.
  return eng::Quat::LookRotation(eng::Vec3::Forward(), up).Inverse() * direction;
}

bool EnemySpider::ShouldAttack(WorldObject* wo) {
  if (FallingBack() || !wo) return false;
  // Unlike a plain wall, these are attacked when met ahead; other creatures are not on the list,
  // so it climbs them.
  return dynamic_cast<Digger*>(wo) || Movable::IsCoin(wo) || Movable::IsChicken(wo);
}

void EnemySpider::Initialize() {
  if (eng::Engine::Current().SharedRandom().Value() < 0.5f) direction = -direction;
}

void EnemySpider::OnDisable() {
  if (!moving) return;
  moving = false;
  // Coord already names the goal of the interrupted move, so snapping to it brings the transform
  // and the grid together again.
  StopRoutine(moveRoutine);
  moveRoutine = {};
  // Switched off with its section gone (the tower is being rebuilt) there is no cell to snap to.
  if (World::HasInstance() && World::Instance().GetSection(Coord.Section))
    Owner().GetTransform().SetPosition(World::Instance().GetPositionFromCoord(Coord));
}

void EnemySpider::OnFixedStep() {
  if (!World::HasInstance() || !World::Instance().Ready || Broken()) return;
  EnemyMotion::Loop(RunAudio.Get(), !Attacking());
  if (Attacking()) return;
  if (moving) {
    SetAnimFloat(kDirection, LocalDirection().x);
    return;
  }
  Decide();
}

void EnemySpider::Decide() {
  World& world = World::Instance();
  WorldObject* surface = TileAt(Offset(-up));
  WorldObject* ahead = TileAt(Offset(direction));
  WorldObject* aheadSurface = TileAt(Offset(direction) + Offset(-up));
  // Seconds for one cell: 0.2 at the default speed of 5.
  float straight = 1 / Speed;
  // With nothing to cling to it drops one cell, upright and heading right; if the cell below is
  // taken or invalid, it rights itself in place.
  if (!surface) {
    quarn::Coord below = world.NormalizeCoord(Coord + quarn::Coord::Down);
    quarn::Coord target = world.IsCoordValid(below) && !world.GetTile(below) ? below : Coord;
    StartMove(target, eng::Vec3::Up(), eng::Vec3::Right(), straight);
  } else if (ahead && ShouldAttack(ahead)) {
    Attack(direction, ahead, LocalDirection().x > 0 ? kAttackRightPrepare : kAttackLeftPrepare);
  } else if (ahead) {
    // Inner corner: it turns within its cell. Going right on a floor, up becomes (-1, 0, 0) and
    // direction (0, 1, 0), so the wall is now the surface.
    StartMove(Coord, -direction, up, (eng::Mathx::Pi / 4) / Speed);
  } else if (aheadSurface) {
    StartMove(world.NormalizeCoord(Coord + Offset(direction)), up, direction, straight);
  } else {
    // Outer corner: going right off an edge, it ends one cell right and one down, with up (1, 0,
    // 0) and direction (0, -1, 0), clinging to the same cube. The path is a quarter circle of
    // radius 1, length pi/2, about 0.31 s at speed 5.
    StartMove(world.NormalizeCoord(Coord + Offset(direction) + Offset(-up)), direction, -up,
              (eng::Mathx::Pi / 2) / Speed);
  }
}

void EnemySpider::StartMove(quarn::Coord target, eng::Vec3 targetUp, eng::Vec3 targetDirection,
                            float duration) {
  moveRoutine = StartRoutine(Move(target, targetUp, targetDirection, duration));
}

eng::Routine EnemySpider::Move(quarn::Coord target, eng::Vec3 targetUp, eng::Vec3 targetDirection,
                               float duration) {
  World& world = World::Instance();
  if (target.Section >= 0 && !world.GetSection(target.Section)) {
    // Its section was released (or is not built): the spider goes with it.
    Owner().SetActive(false);
    co_return;
  }
  if (!world.IsCoordValid(target)) {
    // At an invalid cell it turns round without moving; moving stays false, so a later fixed step
    // decides afresh.
    direction = -targetDirection;
    co_return;
  }
  moving = true;
  eng::Transform& tr = Owner().GetTransform();
  eng::Vec3 startUp = up;
  eng::Vec3 startPosition = tr.Position();
  eng::Vec3 targetPosition = world.GetPositionFromCoord(target);
  eng::Quat startRotation = eng::Quat::LookRotation(eng::Vec3::Forward(), startUp);
  eng::Quat targetRotation = eng::Quat::LookRotation(eng::Vec3::Forward(), targetUp);
  // The cell changes before the glide starts, so during the move Coord is the goal and not the
  // place seen on screen.
  if (target != Coord) MoveCoord(target);
  float startTime = eng::Time::FixedNow();
  eng::Vec3 pivot = startPosition - startUp;
  // An arc needs start and goal to share the surface cell. From (0, 0) with up (0, 1) to (1, -1)
  // with up (1, 0), both give the pivot (0, -1). At an inner corner the two points lie about 1.41
  // apart, so the position is interpolated in a straight line.
  bool arc = !(startUp == targetUp) && (pivot - (targetPosition - targetUp)).Length() < 0.1f;
  for (;;) {
    // Time is counted one fixed step ahead, so the first pass already moves the spider.
    float elapsed = eng::Time::FixedNow() + eng::Time::FixedDelta() - startTime;
    if (elapsed >= duration) break;
    float t = elapsed / duration;
    tr.SetPosition(arc ? pivot + eng::Vec3::Slerp(startUp, targetUp, t)
                       : eng::Vec3::Lerp(startPosition, targetPosition, t));
    tr.SetRotation(eng::Quat::Slerp(startRotation, targetRotation, t));
    co_await eng::FixedStep{};
  }
  // The heading changes only here, so LocalDirection keeps using the old frame throughout the
  // glide.
  up = targetUp;
  direction = targetDirection;
  moving = false;
}

void EnemySpider::Describe(eng::TypeBuilder<EnemySpider>& t) {
  t.Name("EnemySpider").Base<Enemy>();
  t.Field("RunAudio", &EnemySpider::RunAudio);
  t.Field("Speed", &EnemySpider::Speed);
  t.Runtime("direction", &EnemySpider::direction);
  t.Runtime("up", &EnemySpider::up);
  t.Runtime("moving", &EnemySpider::moving);
}

}  // namespace quarn
