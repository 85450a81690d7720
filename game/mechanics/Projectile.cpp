/*
 * Flies an object through the grid in fixed steps and keeps its cell in line with its position.
 * Move sets velocity and acceleration; OnFixedStep integrates them and asks the world object
 * whether the next cell may be entered; a refusal or the grid's end leads to Stop. Without a world
 * object in Wo nothing moves.
 */
#include "game/mechanics/Projectile.hpp"

#include "engine/loop/Time.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/Coord.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

void Projectile::Move(eng::Vec3 acceleration, eng::Vec3 initialVelocity) {
  acceleration_ = acceleration;
  initialVelocity_ = initialVelocity;
  velocity_ = initialVelocity;
}

// initialVelocity_ survives, so MoveSpeed still reports the launch speed after a stop.
void Projectile::Stop() {
  velocity_ = {};
  acceleration_ = {};
}

void Projectile::OnStart() {
  if (!Wo) Wo = Owner().Get<WorldObject>();
}

void Projectile::OnFixedStep() {
  if (!World::HasInstance()) return;
  World& world = World::Instance();
  WorldObject* wo = Wo.Get();
  if (!world.Ready || !wo || !world.IsCoordValid(wo->Coord)) return;
  float dt = eng::Time::Delta();
  velocity_ += acceleration_ * dt;
  if (velocity_.Length() > MaxVelocityMagnitude) velocity_ = velocity_.Normalized() * MaxVelocityMagnitude;

  eng::Transform& t = Owner().GetTransform();
  eng::Vec3 p = t.Position() + velocity_ * dt;
  eng::Vec3 here = world.GetPositionFromCoord(wo->Coord);
  eng::Vec3 heading = Moving() ? velocity_.Normalized() : eng::Vec3{};
  // Per-axis truncation: only axis-aligned flight names a neighbouring cell.
  Coord next = world.NormalizeCoord(wo->Coord + Coord(heading));
  if (!world.IsCoordValid(next)) {
    Stop();
    return;
  }
  // Short of the cell centre the flight just goes on. With the centre at x 3 and velocity 20, p at
  // 2.9 gives -2 and only moves the object; 3.3 gives 6 and asks for the next cell.
  if (eng::Vec3::Dot(p - here, velocity_) <= 0) {
    t.SetPosition(p);
    return;
  }
  WorldObject* tile = world.GetTile(next);
  // Its own cell (off-axis flight) is never offered to itself as something it reached.
  bool allowed = tile != wo && (!tile || wo->OnMoveTo(heading, tile));
  allowed = allowed && wo->CanMoveTo(next, tile);
  if (allowed) {
    t.SetPosition(p);
    wo->MoveCoord(next);
  } else {
    // Refused: it comes to rest on its own cell's centre, not at the point beyond it.
    t.SetPosition(here);
    Stop();
  }
}

void Projectile::Describe(eng::TypeBuilder<Projectile>& t) {
  t.Name("Projectile").Base<eng::Component>();
  t.Field("MaxVelocityMagnitude", &Projectile::MaxVelocityMagnitude);
  t.Runtime("acceleration", &Projectile::acceleration_);
  t.Runtime("initialVelocity", &Projectile::initialVelocity_);
  t.Runtime("velocity", &Projectile::velocity_);
  t.Runtime("Wo", &Projectile::Wo);
}

}  // namespace quarn
