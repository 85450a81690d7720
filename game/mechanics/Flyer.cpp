/*
 * Moves an object sideways from cell to cell in fixed steps. Move only stores the wanted
 * direction; OnFixedStep accelerates towards a free next cell, or glides back to the centre of its
 * own cell when idle or blocked, then integrates and updates the grid coordinate.
 */
#include "game/mechanics/Flyer.hpp"

#include <cmath>

#include "engine/loop/Time.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

void Flyer::Move(eng::Vec3 direction) {
  if (!Wo) return;
  Direction = direction;
}

void Flyer::Stop() {
  Direction = {};
  moveTo = nullptr;
}

void Flyer::OnFixedStep() {
  if (!initialized || !World::HasInstance()) return;
  World& world = World::Instance();
  WorldObject* wo = Wo.Get();
  if (!world.Ready || !wo || !world.IsCoordValid(wo->Coord)) return;
  float dt = eng::Time::Delta();
  eng::Transform& t = Owner().GetTransform();
  Velocity.y = 0;
  eng::Vec3 here = world.GetPositionFromCoord(wo->Coord);
  Coord next = world.NormalizeCoord(wo->Coord + Coord(Direction));
  bool nextValid = world.IsCoordValid(next);
  WorldObject* tile = nextValid ? world.GetTile(next) : nullptr;
  float nextX = nextValid ? world.GetPositionFromCoord(next).x : here.x;
  bool walking = !(Direction == eng::Vec3{});
  // Past the grid's side there is no cell to fly into: it blocks like an object.
  bool blocked = tile || !nextValid;

  if (!walking || blocked) {
    if (walking && tile) {
      moveTo = tile;
      moveToDirection = Direction;
    }
    // Clearing the request after noting the blocker means a blocked flyer needs a new Move to try
    // again.
    Direction = {};
    if (SettleAt(here)) StopAtX(here.x);
  } else {
    Accelerate(dt);
  }
  Integrate(dt);
  float x = t.Position().x;
  // The cell changes once the next centre is the nearer one: with centres at 0 and 1, x = 0.6
  // moves the coordinate.
  if (std::fabs(x - nextX) < std::fabs(x - here.x) && !(Direction == eng::Vec3{}) && !tile && nextValid)
    wo->MoveCoord(next);
}

void Flyer::Describe(eng::TypeBuilder<Flyer>& t) {
  t.Name("Flyer").Base<Movable>();
}

}  // namespace quarn
