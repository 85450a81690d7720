/*
 * Shoots a head out of a ThwompCube with a chain of pieces behind it, and draws it back again.
 * Initialize builds the pieces switched off; Fire and Retreat set direction and retreating and
 * launch the projectile; UpdateCubes shows as many pieces as the distance from the base needs;
 * MoveCoord shifts head and pieces through the grid together. The base's cell, startCoord, is
 * special: head and pieces there carry it as their Coord but are not entered in the grid.
 */
#include "game/enemies/Thwomp.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/Cloner.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/enemies/Fireball.hpp"
#include "game/enemies/HazardContext.hpp"
#include "game/enemies/ThwompCube.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/Projectile.hpp"
#include "game/progression/MissionType.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {
eng::Vec3 Unit(eng::Vec3 v) {
  return v.Length() > 0 ? v.Normalized() : v;
}
}  // namespace

bool Thwomp::Moving() const {
  const quarn::Projectile* p = Projectile.Get();
  return p && p->Moving();
}

int Thwomp::ActiveSegments() const {
  int n = 0;
  for (const auto& p : pieces)
    if (p && p->ActiveSelf()) ++n;
  return n;
}

eng::SceneObject* Thwomp::Segment(int i) const {
  return i >= 0 && i < static_cast<int>(pieces.size()) ? pieces[static_cast<size_t>(i)].Get() : nullptr;
}

void Thwomp::Initialize() {
  WorldObject::Initialize();
  // Built once: a repeated Initialize keeps the pieces it has.
  if (pieces.empty()) CreatePieces();
  UpdateCubes();
}

void Thwomp::CreatePieces() {
  const int count = static_cast<int>(PossiblePieces.size());
  if (count == 0) return;
  eng::Engine& engine = Owner().GetEngine();
  // A negative MaxLength must not reach the cast, where it would turn into a huge size.
  pieces.reserve(static_cast<size_t>(std::max(MaxLength, 0)));
  for (int i = 0; i < MaxLength; ++i) {
    // The integer range leaves out its upper end: with several variants the last one is never used.
    const int index = count > 1 ? engine.SharedRandom().Range(0, count - 1) : 0;
    eng::SceneObject* tmpl = PossiblePieces[static_cast<size_t>(index)].Get();
    if (!tmpl) continue;
    eng::SceneObject& piece = eng::Instantiate(*tmpl, &Owner(), false);
    piece.SetActive(false);
    if (eng::SceneObject* sep = Separator.Get()) {
      eng::SceneObject& seam = eng::Instantiate(*sep, &piece, false);
      seam.GetTransform().SetLocalPosition({0, -0.5f, 0});
    }
    if (i == 0) {
      // Decoration at the base: it holds no cell.
      if (WorldObject* wo = piece.Get<WorldObject>()) engine.Destroy(*wo);
      if (eng::BoxCollider* c = piece.Get<eng::BoxCollider>()) engine.Destroy(*c);
    }
    pieces.emplace_back(&piece);
  }
}

int Thwomp::getNumberOfCubes() const {
  const ThwompCube* base = Source.Get();
  if (!base) return 1;
  const float d =
      eng::Vec3::Distance(base->Owner().GetTransform().Position(), Owner().GetTransform().Position());
  // Rounded up, so that a cell only partly left is covered too: 2.3 units give 3 pieces, and at
  // the base there is still 1.
  return std::max(static_cast<int>(std::ceil(d)), 1);
}

void Thwomp::UpdateCubes() {
  ThwompCube* base = Source.Get();
  if (!base) return;
  const int n = getNumberOfCubes();
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    eng::SceneObject* piece = pieces[static_cast<size_t>(i)].Get();
    if (!piece) continue;
    if (i < n && !piece->ActiveSelf()) {
      eng::SceneObject* previous = i > 0 ? pieces[static_cast<size_t>(i - 1)].Get() : nullptr;
      // A new piece goes one unit behind the one before it: with direction (0,-1,0) and the
      // previous piece at y = 5, it appears at y = 6.
      eng::Vec3 at = previous ? previous->GetTransform().Position() - Unit(direction)
                              : base->Owner().GetTransform().Position();
      piece->GetTransform().SetPosition(at);
      // It starts out with the base's cell without entering the grid; ShiftSegments takes it on
      // from there.
      if (WorldObject* wo = piece->Get<WorldObject>()) wo->Coord = base->Coord;
    }
    piece->SetActive(i < n);
  }
}

void Thwomp::Fire(eng::Vec3 dir, float magnitude) {
  direction = dir;
  Owner().SetActive(true);
  retreating = false;
  if (ThwompCube* base = Source.Get()) Coord = startCoord = base->Coord;
  if (quarn::Projectile* p = Projectile.Get()) p->Move(Unit(dir) * magnitude, {});
  UpdateCubes();
}

void Thwomp::Retreat(eng::Vec3 dir, float magnitude) {
  direction = dir;
  if (quarn::Projectile* p = Projectile.Get()) p->Move(Unit(dir) * magnitude, {});
  retreating = true;
  UpdateCubes();
}

bool Thwomp::CanMoveTo(quarn::Coord, WorldObject*) {
  if (retreating) return Coord != startCoord;
  // With MaxLength 4 it goes on while three pieces are active and stops at four.
  return ActiveSegments() < MaxLength;
}

bool Thwomp::IsOwnPart(const WorldObject* wo) const {
  if (wo == this || wo == Source.Get()) return true;
  for (const auto& p : pieces)
    if (p && wo && &wo->Owner() == p.Get()) return true;
  return false;
}

bool Thwomp::OnMoveTo(eng::Vec3 dir, WorldObject* wo) {
  // Tested before anything is struck, so a chain at full length deals no blow.
  if (!CanMoveTo(Coord, wo)) return false;
  if (!wo || IsOwnPart(wo)) return true;
  World& world = World::Instance();
  const ThwompCube* base = Source.Get();
  const quarn::Coord front =
      base ? world.NormalizeCoord(base->Coord + quarn::Coord(Unit(direction))) : quarn::Coord::None;
  // In the cell right in front of the base everything is struck. Farther out only the kinds listed
  // below are, and anything else stops it.
  if (world.NormalizeCoord(wo->Coord) != front) {
    const bool struck = HazardContext::IsHeroine(wo) || Movable::IsEnemy(wo) || Movable::IsCoin(wo) ||
                        dynamic_cast<Fireball*>(wo) || Movable::IsChicken(wo);
    if (!struck) return false;
  }
  eng::Ref<WorldObject> ref = wo;
  wo->OnHit(dir, this, nullptr);
  WorldObject* live = ref.Get();
  return !live || live->Broken();
}

// Moves the active pieces one cell along direction, from the index from up to but not including
// to. Piece 0 is left out by the callers, as it holds no cell.
void Thwomp::ShiftSegments(int from, int to, int step) {
  World& world = World::Instance();
  const quarn::Coord along(Unit(direction));
  for (int i = from; i != to; i += step) {
    eng::SceneObject* piece = Segment(i);
    WorldObject* wo = piece && piece->ActiveSelf() ? piece->Get<WorldObject>() : nullptr;
    if (!wo) continue;
    const quarn::Coord c = world.NormalizeCoord(world.NormalizeCoord(wo->Coord) + along);
    // Its section was released under it (the tower is rebuilt): nothing left to move through.
    if (!world.IsCoordValid(c)) continue;
    if (c == startCoord) {
      // Back home the piece leaves the grid, since this cell is the base's.
      if (retreating) wo->RemoveCoord();
      wo->Coord = c;
      continue;
    }
    world.Move(*wo, c);
    wo->Coord = c;
  }
}

void Thwomp::MoveCoord(quarn::Coord newCoord) {
  // Comes first, so that a piece switched on now is shifted with the others.
  UpdateCubes();
  const int last = static_cast<int>(pieces.size()) - 1;
  World& world = World::Instance();
  // Whoever leads the motion moves first, so each enters a cell just vacated. With the base at 0,
  // the head at 3 and pieces 1 and 2 at 2 and 1, a retreat takes piece 2 to 0, piece 1 to 1, then
  // the head to 2. On the way out the head goes first.
  if (retreating) ShiftSegments(last, 0, -1);
  if (newCoord == startCoord)
    RemoveCoord();
  else
    world.Move(*this, newCoord);
  Coord = newCoord;
  if (!retreating) ShiftSegments(1, last + 1, 1);
}

bool Thwomp::BreakableBy(WorldObject* hitter) {
  return HazardContext::IsHeroine(hitter);
}

// The base class is not called, so a blow does not break it here. One straight against its motion,
// such as (0,1,0) against a fall of (0,-1,0), sends it home; a blow from the side does nothing.
void Thwomp::OnHit(eng::Vec3 dir, WorldObject* hitter, WorldObject*) {
  if (!HazardContext::IsHeroine(hitter) || retreating) return;
  if (Unit(dir) == -Unit(direction)) {
    if (ThwompCube* base = Source.Get()) base->Retreat();
    HazardContext::Mission(MissionType::HitBackThwomp);
  }
}

void Thwomp::Disarm() {
  WorldObject::Disarm();
  for (int i = static_cast<int>(pieces.size()) - 1; i >= 1; --i) {
    eng::SceneObject* piece = Segment(i);
    if (!piece || !piece->ActiveSelf()) continue;
    // A piece at startCoord has no grid entry of its own to remove.
    if (WorldObject* wo = piece->Get<WorldObject>(); wo && wo->Coord != startCoord) wo->RemoveCoord();
    piece->SetActive(false);
  }
  // If the base's cell is no longer valid, the head stays where it is and is only stopped.
  if (World::HasInstance() && World::Instance().IsCoordValid(startCoord)) {
    Owner().GetTransform().SetPosition(World::Instance().GetPositionFromCoord(startCoord));
    if (Coord != startCoord) RemoveCoord();
    Coord = startCoord;
  }
  if (quarn::Projectile* p = Projectile.Get()) p->Stop();
}

void Thwomp::Describe(eng::TypeBuilder<Thwomp>& t) {
  t.Name("Thwomp").Base<WorldObject>();
  t.Field("Source", &Thwomp::Source);
  t.Field("MaxLength", &Thwomp::MaxLength);
  t.Field("PossiblePieces", &Thwomp::PossiblePieces);
  t.Field("Separator", &Thwomp::Separator);
  t.Runtime("pieces", &Thwomp::pieces);
  t.Runtime("direction", &Thwomp::direction);
  t.Runtime("startCoord", &Thwomp::startCoord);
  t.Runtime("retreating", &Thwomp::retreating);
}

}  // namespace quarn
