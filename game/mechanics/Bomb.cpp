/*
 * Runs a bomb from the button press to the last flame. Drop checks and pays, Activate starts
 * ExplodeRoutine, and that starts four fire routines through Spread. Each of them burns one cell
 * and, where the fire can pass, calls Spread again for the next ring. They share the exploded
 * list, which keeps a cell from burning twice, and the burning count, whose return to zero ends
 * the blast and lets Drop accept again.
 */
#include "game/mechanics/Bomb.hpp"

#include <algorithm>

#include "engine/coro/Awaitables.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Renderer.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/StoreCube.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {
// Fire steps to these four neighbours only, so a diagonal cell takes two steps.
constexpr eng::Vec3 kDirections[4] = {eng::Vec3::Up(), eng::Vec3::Down(), eng::Vec3::Left(),
                                      eng::Vec3::Right()};

}  // namespace

DiggerDamageLink& Bomb::Link() {
  // The cast fails for a missing activator as well as for one that is no Digger; the neutral link
  // takes the calls then.
  if (auto* d = dynamic_cast<Digger*>(activator.Get())) return d->DamageLink();
  return neutralLink;
}

bool Bomb::Drop(Digger& digger) {
  if (digger.Bombs <= 0 || digger.IsDead || exploding) return false;
  Coord = digger.Coord;
  Owner().GetTransform().SetPosition(digger.Owner().GetTransform().Position());
  digger.Bombs -= 1;
  if (DiggerSound* s = digger.BombAudio.Get()) s->Play();
  Activate(&digger);
  return true;
}

void Bomb::Activate(WorldObject* who) {
  activator = who;
  if (eng::BoxCollider* c = Collider.Get()) c->SetEnabled(false);
  exploding = true;
  StartRoutine(ExplodeRoutine());
}

eng::Routine Bomb::ExplodeRoutine() {
  if (eng::Renderer* r = Owner().GetInChildren<eng::Renderer>(eng::IncludeInactive::No)) r->SetEnabled(false);
  if (eng::BoxCollider* c = Collider.Get()) c->SetEnabled(false);
  DiggerDamageLink& link = Link();
  co_await link.FadeTime(0.2f, 1, 0.2f);
  // Both still hold the state of the previous blast, since the same bomb is reused.
  hitDragon = false;
  exploded.clear();
  World& world = World::Instance();
  // Falls back on the activator, and below on the bomb's own cell when there is neither.
  WorldObject* heroine = world.GameLink().Digger();
  if (!heroine) heroine = activator.Get();
  // Her own cell never burns.
  exploded.push_back(heroine ? world.NormalizeCoord(heroine->Coord) : world.NormalizeCoord(Coord));
  Spread(Coord, 0);
  co_await eng::Seconds(0.05);
  StartRoutine(link.FadeTime(1, 1, 0.4f));
  co_await eng::Until([this] { return burning == 0; });
  exploding = false;
}

void Bomb::Spread(quarn::Coord from, int ring) {
  for (eng::Vec3 d : kDirections) StartRoutine(FireRoutine(from, d, ring));
}

bool Bomb::AlreadyBurnt(quarn::Coord c) const {
  return std::find(exploded.begin(), exploded.end(), c) != exploded.end();
}

eng::Routine Bomb::FireRoutine(quarn::Coord coord, eng::Vec3 direction, int ring) {
  World& world = World::Instance();
  // Normalised again after the step, so that a cell has one form in exploded and the search there
  // finds it.
  quarn::Coord c = world.NormalizeCoord(world.NormalizeCoord(coord) + quarn::Coord(direction));
  // Rings count from 0: with MaxRange 5, rings 0 to 5 burn and ring 6 ends here.
  if (AlreadyBurnt(c) || ring > MaxRange || !world.IsCoordValid(c)) co_return;
  // Counted only once the cell is accepted, so the exit above leaves the count balanced with the
  // decrement at the end.
  ++burning;
  // Marked before the wait, so a fire reaching this cell by another way meanwhile finds it taken.
  exploded.push_back(c);
  WorldObject* tile = world.GetTile(c);
  if (eng::SceneObject* fire = FireEffect.Get())
    fire->GetTransform().SetPosition(world.GetPositionFromCoord(c));
  // A solid cube is struck, broken when it can be, but the fire does not pass it.
  bool passes = !tile || !tile->Hermetic;
  // The tile may be gone after this blow, which is why passes is worked out beforehand.
  Burn(tile, world.GameLink().Digger(), direction);
  if (passes) {
    co_await eng::Seconds(FireDelay);
    Spread(c, ring + 1);
  }
  --burning;
}

void Bomb::Burn(WorldObject* tile, WorldObject* heroine, eng::Vec3 direction) {
  if (!tile || tile == heroine || tile == activator.Get() || dynamic_cast<StoreCube*>(tile) || hitDragon) {
    EmitFire();
    return;
  }
  // From here on the first test lets no tile be struck, so one blast lands at most one blow on
  // such a hit box.
  if (tile->IsA("FinalDragonHitBox")) hitDragon = true;
  // OnHit may destroy the tile: afterwards it is reached only through this reference, and enemy is
  // read before the blow.
  eng::Ref<WorldObject> ref = tile;
  bool enemy = Movable::IsEnemy(tile);
  tile->OnHit(direction, activator.Get(), nullptr);
  WorldObject* live = ref.Get();
  // A tile that withstood the blow shows no flames and counts for no mission.
  if (live && !live->Broken()) return;
  if (live && live->Breakable) live->Breakable->LightFire();
  EmitFire();
  if (enemy) Link().UpdateMission(MissionType::KillEnemiesWithBombs);
}

void Bomb::EmitFire() {
  eng::SceneObject* fire = FireEffect.Get();
  if (!fire) return;
  // Each burnt cell plays the effect: the list is kept between cells so it is not built anew.
  effects_.clear();
  fire->GetAllInChildren<eng::ParticleEmitter>(effects_, eng::IncludeInactive::No);
  for (eng::ParticleEmitter* p : effects_) p->Emit(p->FirstBurstMax());
}

void Bomb::Describe(eng::TypeBuilder<Bomb>& t) {
  t.Name("Bomb").Base<WorldObject>();
  t.Field("FireDelay", &Bomb::FireDelay);
  t.Field("MaxRange", &Bomb::MaxRange);
  t.Field("FireEffect", &Bomb::FireEffect);
  t.Runtime("activator", &Bomb::activator);
  t.Runtime("hitDragon", &Bomb::hitDragon);
}

}  // namespace quarn
