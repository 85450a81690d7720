/*
 * Walks, drops and lands an object on the tile grid. A fixed step goes to StepAirborne or
 * StepGrounded, depending on IsGrounded, the sideways speed and the tile below, and then updates
 * the animator. Direction steers it: Move sets it, Stop or an obstacle clears it, and the grounded
 * step turns it into movement and a change of cell. Stepping on a tile can destroy it, so tiles
 * are held as references across such calls and tested again afterwards.
 */
#include "game/mechanics/Walker.hpp"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

namespace {
const eng::NameId kMove("move");
const eng::NameId kVelocity("velocity");
const eng::NameId kFallVelocity("fallVelocity");
const eng::NameId kMoving("moving");
const eng::NameId kFalling("falling");
const eng::NameId kFallLeft("fallLeft");
const eng::NameId kFallRight("fallRight");

// Broken, or already destroyed by what just happened to it.
bool Gone(const eng::Ref<WorldObject>& r) {
  WorldObject* wo = r.Get();
  return !wo || wo->Broken();
}
}  // namespace

void Walker::Initialize() {
  if (initialized) return;
  Movable::Initialize();
  DropToFloor();
}

WorldObject* Walker::Ground() const {
  WorldObject* wo = Wo.Get();
  if (!wo || !World::HasInstance()) return nullptr;
  World& world = World::Instance();
  return world.GetTile(world.NormalizeCoord(wo->Coord + Coord::Down));
}

// Settles the walker above the first solid tile, at most 20 cells down. Enemies in the way are
// removed and coins collected, their cell being freed before the walker enters it.
void Walker::DropToFloor() {
  WorldObject* self = Wo.Get();
  if (!self || !World::HasInstance()) return;
  World& world = World::Instance();
  eng::Engine& engine = Owner().GetEngine();
  for (int i = 0; i < 20; ++i) {
    Coord c = world.NormalizeCoord(self->Coord + Coord::Down);
    if (!world.IsCoordValid(c)) break;
    if (WorldObject* wo = world.GetTile(c)) {
      if (IsEnemy(wo)) {
        wo->RemoveCoord();
        engine.Destroy(wo->Owner());
      } else if (IsCoin(wo)) {
        self->Coins += wo->Coins;
        wo->RemoveCoord();
        engine.Destroy(wo->Owner());
      } else {
        break;
      }
    }
    self->MoveCoord(c);
    Owner().GetTransform().SetPosition(world.GetPositionFromCoord(c));
  }
}

void Walker::Move(eng::Vec3 direction) {
  WorldObject* ground = Ground();
  // On slippery ground a slide in progress cannot be redirected, and Stop has no effect there
  // either.
  if (Moving() && ground && ground->Slippery) return;
  if (DiggerAnimation* a = ActiveAnimator())
    if (!(Wo && Wo->WorldObjectType == WorldObjectType::WildPig)) a->SetTrigger(kMove);
  Direction = direction;
}

void Walker::Stop() {
  WorldObject* ground = Ground();
  if (ground && ground->Slippery) return;
  Direction = {};
  moveTo = nullptr;
  stoppedBeforeFall = false;
}

void Walker::Jump(float velocity) {
  IsGrounded = false;
  Velocity.y = velocity;
}

void Walker::InstantGround() {
  WorldObject* ground = Ground();
  if (!ground) return;
  Owner().GetTransform().SetPosition(GroundedPosition(*ground));
  IsGrounded = true;
}

eng::Vec3 Walker::GroundedPosition(const WorldObject& ground) const {
  eng::Bounds g = ground.Bounds();
  eng::Vec3 pos = Owner().GetTransform().Position();
  eng::Bounds own = Wo ? Wo->Bounds() : eng::Bounds(pos, {});
  // Puts the lower edge of the walker's bounds on the tile's top, wherever its pivot is. Tile
  // centre 2 and half-height 0.5, own half-height 0.4 and own centre 0.3 above the pivot give 2 +
  // 0.5 + 0.4 - 0.3 = 2.6.
  float y = g.Center.y + g.Extents.y + own.Extents.y - (own.Center.y - pos.y);
  return {g.Center.x, y, g.Center.z};
}

DiggerAnimation* Walker::ActiveAnimator() const {
  DiggerAnimation* a = Animator.Get();
  return a && a->IsActive() ? a : nullptr;
}

void Walker::OnFixedStep() {
  if (!initialized || !World::HasInstance()) return;
  World& world = World::Instance();
  WorldObject* wo = Wo.Get();
  if (!world.Ready || !wo || !world.IsCoordValid(wo->Coord)) return;
  WorldObject* ground = Ground();
  float dt = eng::Time::Delta();
  // With sideways speed left, a walker whose floor has vanished still takes the grounded step,
  // which heads for its cell's centre before it falls.
  bool airborne = !IsGrounded || (Velocity.x == 0 && !ground);
  if (airborne)
    StepAirborne(world, *wo, ground, dt);
  else
    StepGrounded(world, *wo, ground, dt);
  Animate();
}

void Walker::StepAirborne(World& world, WorldObject& wo, WorldObject* ground, float dt) {
  IsGrounded = false;
  // A glide still running must not go on setting x during the fall.
  trajectory.Cancel(*this);
  eng::Vec3 gravity = eng::PhysicsWorld::Of(Owner().GetEngine()).Gravity();
  Velocity.x = 0;
  // MaxFallVelocity is the lower bound and must not exceed MinFallVelocity, which as the upper
  // bound also limits a jump.
  Velocity.y = std::clamp(Velocity.y + gravity.y * dt, MaxFallVelocity, MinFallVelocity);
  Velocity.z += gravity.z * dt;
  if (AirControl) Velocity.y = std::max(Velocity.y, AirControlFallVelocity);
  eng::Transform& t = Owner().GetTransform();
  eng::Vec3 p = t.Position() + Velocity * dt;

  if (ground) {
    float g = GroundedPosition(*ground).y;
    if (p.y <= g) {
      eng::Ref<WorldObject> groundRef = ground;
      ground->OnSteppedOn(&wo);
      // Landing on a coin, or on an enemy that dies of it, lets the walker fall on.
      if (!Gone(groundRef)) {
        IsGrounded = true;
        wo.OnGrounded();
        p.y = g;
      }
    }
  }
  if (AirControl) {
    eng::Vec3 q = world.GetPositionFromCoord(wo.Coord);
    if (!(q == eng::Vec3{}) && q.x != p.x) {
      // Eases x towards the cell's column as the walker sinks to its centre: at height 1 above it
      // the offset is 1, at 0.5 it is 0.5 and at 0 there is none. The side it came from is kept.
      float tt = 2 * std::clamp(p.y - q.y, 0.0f, 1.0f);
      float e = tt < 1 ? tt * tt * tt / 2 : ((tt - 2) * (tt - 2) * (tt - 2) + 2) / 2;
      p.x = q.x + (p.x > q.x ? 1.0f : -1.0f) * e;
    }
  }
  t.SetPosition(p);
  if (IsGrounded) return;
  // The row changes only once the centre of the current cell is passed, and not while there is a
  // tile below.
  if (p.y < world.GetPositionFromCoord(wo.Coord).y && !ground) {
    ChangeRowDownward(world, wo);
  } else if (Velocity.y > 0) {
    // While rising, the cell follows the position, but not into an occupied one.
    Coord c = world.GetCoordFromPosition(p);
    if (!world.GetTile(c) && world.IsCoordValid(c)) wo.MoveCoord(c);
  }
}

void Walker::ChangeRowDownward(World& world, WorldObject& wo) {
  Coord c = wo.Coord + Coord::Down;
  if (AirControl) {
    // With air control the fall goes diagonally if the cell there is empty or its tile breaks
    // under the blow: a Direction x of 1 leads one down and one to the right. If the tile
    // survives, the fall goes straight down.
    Coord side(Direction);
    WorldObject* d = world.GetTile(world.NormalizeCoord(c + side));
    if (!d || d->BreakableBy(&wo)) {
      eng::Ref<WorldObject> dRef = d;
      if (d) d->OnHit(Direction, &wo, nullptr);
      if (!d || Gone(dRef)) {
        c = c + side;
        if (DiggerAnimation* a = ActiveAnimator()) {
          if (Direction.x < 0) a->SetTrigger(kFallLeft);
          if (Direction.x > 0) a->SetTrigger(kFallRight);
        }
      }
    }
  }
  c = world.NormalizeCoord(c);
  if (!world.IsCoordValid(c)) return;
  TileMap* map = world.GetSection(c.Section);
  // What falls out of sight into a loading section is destroyed there.
  if (map->IsLoadingSection && !IsChicken(&wo) && !wo.OnScreen() && wo.Breakable) {
    wo.Breakable->Break({}, nullptr);
    return;
  }
  wo.MoveCoord(c);
}

void Walker::StepGrounded(World& world, WorldObject& wo, WorldObject* ground, float dt) {
  eng::Transform& t = Owner().GetTransform();
  Velocity.y = 0;
  if (ground) {
    eng::Vec3 p = t.Position();
    p.y = GroundedPosition(*ground).y;
    t.SetPosition(p);
  }
  eng::Vec3 here = world.GetPositionFromCoord(wo.Coord);
  Coord next = world.NormalizeCoord(wo.Coord + Coord(Direction));
  bool nextValid = world.IsCoordValid(next);
  WorldObject* tile = nextValid ? world.GetTile(next) : nullptr;
  float nextX = nextValid ? world.GetPositionFromCoord(next).x : here.x;
  WorldObject* below = nextValid ? world.GetTile(world.NormalizeCoord(next + Coord::Down)) : nullptr;
  bool walking = !(Direction == eng::Vec3{});

  // Past the grid's side there is no cell to step into.
  bool allowed = nextValid && wo.CanMoveTo(next, tile);
  if (IsCrackedCube(ground) && IsEnemy(&wo)) allowed = false;
  // No tile, or one that is not Hermetic, below the next cell counts as a drop. The flag waits
  // until the walker has settled, and StoppedBeforeFall is then called once for it.
  if (allowed && StopBeforeFall && (!below || !below->Hermetic)) {
    allowed = false;
    if (walking && ground) stoppedBeforeFall = true;
  }

  if (!walking || !allowed || !ground) {
    if (!allowed && walking) {
      // The obstacle and the way to it are remembered before Direction is cleared; tile is null
      // when the way led off the grid.
      moveTo = tile;
      moveToDirection = Direction;
    }
    Direction = {};
    eng::Ref<WorldObject> groundRef = ground;
    if (SettleAt(here)) {
      if (WorldObject* g = groundRef.Get()) g->OnSteppedOn(&wo);
      if (stoppedBeforeFall) {
        stoppedBeforeFall = false;
        wo.StoppedBeforeFall();
      }
      StopAtX(here.x);
    }
  } else {
    Accelerate(dt);
  }
  Integrate(dt);

  if (!(allowed && !(Direction == eng::Vec3{}))) return;
  float x = t.Position().x;
  // The cell changes past the midpoint: with centres at 3 and 4, x 3.4 stays and 3.6 moves on.
  if (std::fabs(x - nextX) >= std::fabs(x - here.x)) return;
  if (!ground) {
    wo.MoveCoord(next);
    return;
  }
  eng::Ref<WorldObject> groundRef = ground;
  ground->OnSteppedOn(&wo);
  if (Gone(groundRef)) {
    // The floor gave way under the step: the step is lost.
    StopAtX(here.x);
    return;
  }
  // The old floor's reaction may have broken the walker, which then must not take a new cell.
  if (wo.Broken()) return;
  eng::Ref<WorldObject> belowRef = below;
  wo.MoveCoord(next);
  // The new floor is told only after the move, and only if it still exists.
  if (WorldObject* b = belowRef.Get()) b->OnSteppedOn(&wo);
}

void Walker::Animate() {
  DiggerAnimation* a = ActiveAnimator();
  if (!a) return;
  a->SetFloat(kVelocity, Velocity.x);
  // Zero is not written, so the animator keeps the last falling speed after landing.
  if (Velocity.y != 0) a->SetFloat(kFallVelocity, Velocity.y);
  a->SetBool(kMoving, Velocity.x != 0);
  a->SetBool(kFalling, !IsGrounded);
}

void Walker::Describe(eng::TypeBuilder<Walker>& t) {
  t.Name("Walker").Base<Movable>();
  t.Field("IsGrounded", &Walker::IsGrounded);
  t.Field("MinFallVelocity", &Walker::MinFallVelocity);
  t.Field("MaxFallVelocity", &Walker::MaxFallVelocity);
  t.Field("StopBeforeFall", &Walker::StopBeforeFall);
  t.Field("Decelerate", &Walker::Decelerate);
  t.Field("AirControl", &Walker::AirControl);
  t.Field("AirControlFallVelocity", &Walker::AirControlFallVelocity);
  t.Field("Animator", &Walker::Animator);
  t.Runtime("stoppedBeforeFall", &Walker::stoppedBeforeFall);
}

}  // namespace quarn
