#include "game/mechanics/MovingCube.hpp"

#include <cmath>

#include "engine/loop/Time.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

void MovingCube::OnStart() {
  startPosition_ = lastUnstuckPosition_ = Owner().GetTransform().LocalPosition();
}

quarn::Coord MovingCube::CellOfPosition() const {
  if (!World::HasInstance()) return quarn::Coord::None;
  TileMap* map = World::Instance().GetSection(Coord.Section);
  if (!map) return quarn::Coord::None;
  eng::Vec3 p = map->Owner().GetTransform().InverseTransformPoint(Owner().GetTransform().Position());
  quarn::Coord c = map->GetCoordFromLocalPosition(p);
  c.Section = map->Index;
  // Rows are truncated toward zero, which is right inside the section but keeps a block on the top row
  // from ever rising into the section above: above the top edge the row is -1 (then normalised).
  if (p.y > 0) c.y = -static_cast<int>(std::ceil(p.y / map->TileHeight));
  return World::Instance().NormalizeCoord(c);
}

void MovingCube::OnFixedStep() {
  if (!World::HasInstance() || !World::Instance().Ready) return;
  eng::Transform& t = Owner().GetTransform();
  eng::Vec3 target = startPosition_ + Translation.AtTime(eng::Time::FixedNow());
  Delta = target - t.LocalPosition();
  t.SetLocalPosition(t.LocalPosition() + Delta);
  quarn::Coord newCoord = CellOfPosition();
  eng::Transform* before = t.Parent();
  if (!(newCoord == quarn::Coord::None) && newCoord != Coord && !TryMove(newCoord)) {
    t.SetLocalPosition(lastUnstuckPosition_);
    return;
  }
  if (t.Parent() != before) KeepPathAcross(before, t.Parent());
  lastUnstuckPosition_ = t.LocalPosition();
}

void MovingCube::KeepPathAcross(const eng::Transform* from, const eng::Transform* to) {
  // Moving into another section hangs the block under that section's node: the path it follows (kept in
  // local positions) must be the same in the world as before, or every later move is off by the section.
  auto rebase = [&](eng::Vec3 local) {
    eng::Vec3 world = from ? from->TransformPoint(local) : local;
    return to ? to->InverseTransformPoint(world) : world;
  };
  startPosition_ = rebase(startPosition_);
  lastUnstuckPosition_ = rebase(lastUnstuckPosition_);
}

bool MovingCube::TryMove(quarn::Coord newCoord) {
  World& world = World::Instance();
  WorldObject* rider = world.GetTile(world.NormalizeCoord(Coord + quarn::Coord::Up));
  if (rider && !rider->Walker) rider = nullptr;
  WorldObject* occupant = world.GetTile(newCoord);
  quarn::Coord aboveCoord = world.NormalizeCoord(newCoord + quarn::Coord::Up);
  WorldObject* above = world.GetTile(aboveCoord);
  if ((occupant && occupant != rider) || (rider && above && above != this)) return false;
  if (!world.IsCoordValid(newCoord) || (rider && !world.IsCoordValid(aboveCoord))) return false;
  if (occupant != rider || !rider) {
    MoveCoord(newCoord);
    if (rider) rider->MoveCoord(aboveCoord);
  } else {
    // Up into the rider's cell: the rider makes room first.
    rider->MoveCoord(aboveCoord);
    MoveCoord(newCoord);
  }
  return true;
}

void MovingCube::Describe(eng::TypeBuilder<MovingCube>& t) {
  t.Name("MovingCube").Base<WorldObject>();
  t.Field("Translation", &MovingCube::Translation);
  t.Runtime("Delta", &MovingCube::Delta);
  t.Runtime("startPosition", &MovingCube::startPosition_);
  t.Runtime("lastUnstuckPosition", &MovingCube::lastUnstuckPosition_);
}

}  // namespace quarn
