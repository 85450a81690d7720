/*
 * Holds the motion steps shared by grid movers. A subclass calls Accelerate while it may walk, or
 * SettleAt to glide to its cell centre, and then Integrate to apply the velocity. Accelerating and
 * gliding exclude each other, since Accelerate cancels the trajectory.
 */
#include "game/mechanics/Movable.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object/SceneObject.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

void Movable::Initialize() {
  Wo = Owner().Get<WorldObject>();
  // Set even when the object has no WorldObject, so users of Wo still have to check it.
  initialized = true;
}

bool Movable::IsEnemy(const WorldObject* wo) {
  return dynamic_cast<const Enemy*>(wo) != nullptr;
}

bool Movable::IsCoin(const WorldObject* wo) {
  return wo && wo->WorldObjectType == WorldObjectType::Coin;
}

bool Movable::IsCrackedCube(const WorldObject* wo) {
  return wo && wo->WorldObjectType == WorldObjectType::CrackedFloor;
}

bool Movable::IsChicken(const WorldObject* wo) {
  // The null test comes first because LiveChicken may be null too, and two nulls would compare
  // equal.
  return wo && World::HasInstance() && World::Instance().GameLink().LiveChicken() == wo;
}

eng::Vec3 Movable::CellCentre(const World& world, Coord c) const {
  return world.GetPositionFromCoord(c);
}

// Limits only the sideways speed and keeps its sign: with MoveSpeed 5, -8 becomes -5. The fall
// speed is untouched.
void Movable::ClampHorizontal() {
  float v = Velocity.x;
  float m = std::min(MoveSpeed, std::fabs(v));
  Velocity.x = v > 0 ? m : (v < 0 ? -m : 0.0f);
}

void Movable::StopAtX(float x) {
  eng::Transform& t = Owner().GetTransform();
  eng::Vec3 p = t.Position();
  p.x = x;
  t.SetPosition(p);
  Velocity.x = 0;
  trajectory.Cancel(*this);
}

void Movable::Accelerate(float dt) {
  trajectory.Cancel(*this);
  Velocity += Direction * Acceleration * dt;
}

void Movable::Integrate(float dt) {
  ClampHorizontal();
  eng::Transform& t = Owner().GetTransform();
  t.SetPosition(t.Position() + Velocity * dt);
}

bool Movable::SettleAt(eng::Vec3 here) {
  eng::Transform& t = Owner().GetTransform();
  float x = t.Position().x;
  // A glide is planned once and then followed; offsets up to 0.01 start none.
  if (!trajectory.Active() && std::fabs(x - here.x) > 0.01f) {
    // A velocity carrying it further away would only be braked back; start the glide from rest.
    if ((Velocity.x > 0 && x > here.x) || (Velocity.x < 0 && x < here.x)) Velocity.x = 0;
    trajectory.Setup(*this, here);
  }
  if (!trajectory.Apply(*this)) return false;
  // The reference is cleared before the call, so one block is reported once, and only after the
  // mover has settled.
  if (WorldObject* blocker = moveTo.Get()) {
    moveTo = nullptr;
    if (WorldObject* self = Wo.Get()) self->OnMoveTo(moveToDirection, blocker);
  }
  moveTo = nullptr;
  return true;
}

void Movable::Describe(eng::TypeBuilder<Movable>& t) {
  t.Name("Movable").Base<eng::Component>();
  t.Field("Velocity", &Movable::Velocity);
  t.Field("MoveSpeed", &Movable::MoveSpeed);
  t.Field("Acceleration", &Movable::Acceleration);
  t.Field("DebugLog", &Movable::DebugLog);
  t.Runtime("Direction", &Movable::Direction);
  t.Runtime("Wo", &Movable::Wo);
  t.Runtime("moveTo", &Movable::moveTo);
  t.Runtime("moveToDirection", &Movable::moveToDirection);
  t.Runtime("initialized", &Movable::initialized);
}

}  // namespace quarn
