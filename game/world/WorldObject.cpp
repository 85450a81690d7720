/*
 * Gives the default behaviour of a cell's occupant, which derived types can override. OnCreate
 * fills in the companion references and the other methods work through them: a hit goes to the
 * Breakable, initialization to the Walker. MoveCoord and RemoveCoord go through the World
 * singleton to keep the occupant's Coord, the section grid and the parent object in step.
 */
#include "game/world/WorldObject.hpp"

#include "engine/base/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/Projectile.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/TileParts.hpp"
#include "game/world/World.hpp"

namespace quarn {

// Without a collider the result is a zero-sized box at the object's position.
eng::Bounds WorldObject::Bounds() const {
  const eng::Transform& t = Owner().GetTransform();
  eng::Vec3 center = t.Position();
  eng::Vec3 size{};
  if (eng::BoxCollider* c = Collider.Get()) {
    center = center + c->Center;
    eng::Vec3 s = t.LossyScale();
    size = {c->Size.x * s.x, c->Size.y * s.y, c->Size.z * s.z};
  }
  return eng::Bounds(center, size);
}

bool WorldObject::Broken() const {
  quarn::Breakable* b = Breakable.Get();
  return b && b->IsBroken();
}

// Without a world or a game camera nothing counts as on screen. With edges at -5 and 5, a height
// of 5.3 passes and 5.5 does not.
bool WorldObject::OnScreen() const {
  if (!World::HasInstance()) return false;
  eng::Camera* cam = World::Instance().GameLink().GameCamera();
  if (!cam) return false;
  float top = cam->ViewportToWorldPoint({0.5f, 1, 0}).y;
  float bottom = cam->ViewportToWorldPoint({0.5f, 0, 0}).y;
  float y = Owner().GetTransform().Position().y;
  return y > bottom - 0.4f && y < top + 0.4f;
}

// A reference that was already set is kept; the lookup on the owner only fills the gaps.
void WorldObject::OnCreate() {
  // Companions added with the object are found without being named in content.
  if (!Walker.WasSet()) Walker = Owner().Get<quarn::Walker>();
  if (!Projectile.WasSet()) Projectile = Owner().Get<quarn::Projectile>();
  if (!Breakable.WasSet()) Breakable = Owner().Get<quarn::Breakable>();
  if (!Collider.WasSet()) Collider = Owner().Get<eng::BoxCollider>();
}

void WorldObject::OnSteppedOn(WorldObject*) {}
void WorldObject::OnGrounded() {}

// Without a Breakable the hit has no effect and pays no coins. Otherwise the break comes first,
// then the hitter, if there is one, is credited with this object's Coins.
void WorldObject::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject*) {
  quarn::Breakable* b = Breakable.Get();
  if (!b) return;
  b->Break(direction, hitter);
  if (Coins > 0 && hitter) hitter->IncrementCoins(this, Coins);
}

bool WorldObject::BreakableBy(WorldObject*) {
  return static_cast<bool>(Breakable);
}

void WorldObject::Initialize() {
  if (quarn::Walker* w = Walker.Get()) w->Initialize();
}

void WorldObject::Flip() {}

bool WorldObject::CanMoveTo(quarn::Coord, WorldObject* tile) {
  return tile == nullptr;
}

// World::Move is called while Coord still holds the old cell; Coord changes after it. The rest
// hands the object to its new section's owner, so that it is released with the section it now
// stands in. Needs a live World.
void WorldObject::MoveCoord(quarn::Coord newCoord) {
  World& world = World::Instance();
  world.Move(*this, newCoord);
  Coord = newCoord;
  TileMap* map = Owner().GetInParents<TileMap>();
  if (!map || map->Index == newCoord.Section) return;
  // The parent stays as it was here, although Coord already names the new cell.
  if (!world.IsCoordValid(newCoord)) {
    eng::Log::Error("Trying to move to a Section that doesn't exist", this);
    return;
  }
  TileMap* target = world.GetSection(newCoord.Section);
  // Objects in the corridor stay with their section: loading sections are pooled, not released with them.
  if (target->IsLoadingSection) return;
  Owner().SetParent(&target->Owner(), true);
}

bool WorldObject::OnMoveTo(eng::Vec3, WorldObject*) {
  return false;
}
void WorldObject::StoppedBeforeFall() {}
void WorldObject::IncrementCoins(WorldObject*, int coins) {
  Coins += coins;
}

void WorldObject::RemoveCoord() {
  if (!World::HasInstance()) return;
  TileMap* map = World::Instance().GetSection(Coord.Section);
  if (!map) return;
  // A different occupant in the cell means this object has no claim to it, and clearing it would
  // erase the other one. Objects spanning several cells are exempt, since their Coord may name a
  // cell they are absent from.
  if (map->GetTile(Coord) != this && !SpansSeveralCells()) {
    eng::Log::Warning("Trying to remove WorldObject not in the matrix", this);
    return;
  }
  map->Remove(Coord);
}

void WorldObject::Disarm() {
  Disarmed = true;
}

bool WorldObject::IsA(const char* typeName) const {
  const eng::TypeInfo* type = Owner().GetEngine().FindType(typeName);
  return type && Type().IsA(*type);
}

void WorldObject::DisableWithComponents() {
  SetMoversEnabled(false);
}

void WorldObject::EnableWithComponents() {
  SetMoversEnabled(true);
}

// Both public switches come through here, so the set that is turned off is the set that is turned
// on again.
void WorldObject::SetMoversEnabled(bool on) {
  SetEnabled(on);
  // Its walker, or the flyer of a flying creature: left running, a broken one walks back into the grid.
  quarn::Movable* mover = Walker ? static_cast<quarn::Movable*>(Walker.Get()) : Owner().Get<quarn::Movable>();
  if (mover) mover->SetEnabled(on);
  if (quarn::Projectile* p = Projectile.Get()) p->SetEnabled(on);
}

std::string WorldObject::ToString() const {
  return Owner().Name() + " (" + TypeName() + ")";
}

// The strings are the names the fields are described under; a field added to the class stays
// undescribed until it gets a line here.
void WorldObject::Describe(eng::TypeBuilder<WorldObject>& t) {
  t.Name("WorldObject").Base<eng::Component>();
  t.Field("Coord", &WorldObject::Coord);
  t.Field("Walker", &WorldObject::Walker);
  t.Field("Projectile", &WorldObject::Projectile);
  t.Field("Breakable", &WorldObject::Breakable);
  t.Field("Collider", &WorldObject::Collider);
  t.Field("TileParts", &WorldObject::TileParts);
  t.Field("TemplateId", &WorldObject::TemplateId);
  t.Field("Coins", &WorldObject::Coins);
  t.Field("Hermetic", &WorldObject::Hermetic);
  t.Field("Slippery", &WorldObject::Slippery);
  t.Field("IsTrigger", &WorldObject::IsTrigger);
  t.Field("FlipContent", &WorldObject::FlipContent);
  t.Field("DebugLog", &WorldObject::DebugLog);
  t.Field("IncludeInEditor", &WorldObject::IncludeInEditor);
  t.Field("Disarmed", &WorldObject::Disarmed);
  t.Field("WorldObjectType", &WorldObject::WorldObjectType);
  t.Field("Outleft", &WorldObject::Outleft);
  t.Field("Outright", &WorldObject::Outright);
}

}  // namespace quarn
