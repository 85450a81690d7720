/*
 * Builds a test arena on top of a mini section and wires it to recording links that stand in for
 * the game. The constructor binds fresh save data, builds the section, then hands the world and
 * the heroine their links. Creatures and tiles get their components first and are entered in the
 * grid by one shared step at the end.
 */
#include "tests/game/enemies/EnemyArena.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/core/GameTime.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Flyer.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn::test {

int RecordingDamageLink::Missions(MissionType type) const {
  return static_cast<int>(std::count(missions.begin(), missions.end(), type));
}

// The offer is counted before the wait, and the scripted answer comes after it. The arguments are
// taken by value, so they live in the coroutine until then.
eng::Routine RecordingDamageLink::ShowCharacterDeal(std::string, Callback saved, Callback notSaved) {
  ++deals;
  co_await eng::RealSeconds(0.5);
  (dealAccepted ? saved : notSaved)();
}

eng::Routine RecordingDamageLink::ShowSaveMe(Callback saved, Callback notSaved) {
  ++saveOffers;
  co_await eng::RealSeconds(0.5);
  (saveAccepted ? saved : notSaved)();
}

eng::Routine RecordingDamageLink::ShowLoseMissions() {
  ++loseMissions;
  co_await eng::RealSeconds(0.2);
}

EnemyArena::EnemyArena(const std::vector<std::string>& rows) {
  // Save data is shared between arenas, so state from an earlier one is cleared before this one's
  // stores are bound.
  SaveGame::Reset();
  SaveGame::Bind(prefs, clock);
  s = std::make_unique<MiniSection>(rows);
  GameTime::Attach(s->engine);
  camera = &s->AddCamera();
  worldLink.camera = camera;
  worldLink.digger = s->digger;
  s->world->SetGameLink(&worldLink);
  if (Digger* d = s->digger) {
    d->SetDamageLink(&link);
    // Her body stays in the scene when she dies: the death sequence runs on it.
    eng::SceneObject& o = d->Owner();
    if (GridBreakable* g = o.Get<GridBreakable>()) o.Remove(*g);
    // The old component is gone, so her pointer must be set to the new one.
    d->Breakable = &o.Add<Breakable>();
  }
}

EnemyArena::~EnemyArena() {
  // Lets go of prefs and clock, which are destroyed right after this body.
  SaveGame::Reset();
}

eng::SceneObject& EnemyArena::MakeBody(char glyph, int x, int y, Mover mover) {
  const char name[2] = {glyph, 0};
  eng::SceneObject& o = s->engine.CreateObject(name, s->map->TilesParent.Get());
  o.GetTransform().SetLocalPosition(s->map->LocalPosition({x, y}));
  o.Add<eng::BoxCollider>().Size = {0.9f, 0.9f, 1};
  if (mover == Mover::Walker || mover == Mover::WalkerStopBeforeFall)
    o.Add<Walker>().StopBeforeFall = mover == Mover::WalkerStopBeforeFall;
  if (mover == Mover::Flyer) o.Add<Flyer>().MoveSpeed = 1.5f;
  o.Add<GridBreakable>();
  o.Add<eng::Animator>().Controller = "anim/enemy.json";
  return o;
}

void EnemyArena::Place(WorldObject& wo, int x, int y) {
  wo.Coord = {s->map->Index, x, y};
  // The coordinate and the grid cell are set first, so that Initialize finds the object already in
  // place.
  s->map->SetTileAt(x, y, &wo);
  wo.Initialize();
}

WorldObject& EnemyArena::AddTile(char glyph, int x, int y) {
  const char name[2] = {glyph, 0};
  eng::SceneObject& o = s->engine.CreateObject(name, s->map->TilesParent.Get());
  o.GetTransform().SetLocalPosition(s->map->LocalPosition({x, y}));
  o.Add<eng::BoxCollider>().Size = {1, 1, 1};
  bool solid = glyph == '=' || glyph == 'X';
  if (glyph != 'X') o.Add<GridBreakable>();
  WorldObject& wo = o.Add<WorldObject>();
  wo.Hermetic = solid;
  wo.WorldObjectType =
      glyph == 'c' ? WorldObjectType::Coin : (glyph == '=' ? WorldObjectType::Floor : WorldObjectType::None);
  if (glyph == 'c') wo.Coins = 20;
  Place(wo, x, y);
  return wo;
}

}  // namespace quarn::test
