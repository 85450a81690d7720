#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDb.hpp"
#include "engine/assets/Cloner.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/platform/MemoryPrefs.hpp"
#include "engine/platform/WallClock.hpp"
#include "engine/render/Camera.hpp"
#include "game/GameTypes.hpp"
#include "game/enemies/Dragon.hpp"
#include "game/enemies/FinalDragon.hpp"
#include "game/enemies/FinalDragonHitBox.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/DiggerAnimation.hpp"
#include "game/mechanics/Projectile.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldGameLink.hpp"
#include "game/world/WorldObject.hpp"

namespace {

// The world's side: names the heroine and the camera that frames the room.
struct BenchLink : quarn::WorldGameLink {
  quarn::WorldObject* heroine = nullptr;
  eng::Camera* camera = nullptr;
  quarn::WorldObject* Digger() override { return heroine; }
  eng::Camera* GameCamera() override { return camera; }
  bool Started() override { return true; }
};

// A room of the last level, 9 columns wide, with one of every hazard of the tower built from its shipped
// template: a piston, a smash block, a squash block, two fireball throwers, falling spikes, spikes, a
// spider, the dragon outside and the final dragon over its hit boxes; the heroine stands in the middle,
// out of reach, so every hazard keeps working while the steps are timed.
const std::vector<std::string> kRoom = {
    "#T.....Q.#",  // piston, squash block
    "#........#",
    "#>......<#",  // throwers facing each other
    "#XXX.XXXX#",
    "#v..S..v.#",  // falling spikes, smash block
    "#........#",
    "#.s......#",  // spider on the floor
    "#XXXXXXXX#",
    "#..@..^..#",  // heroine, a spike
    "#XXXX=XHH#",  // the final dragon's body
    "#XXXXXXHH#", "#XXXXXXXX#",
};

const char* TemplateFor(char glyph) {
  switch (glyph) {
    case '#':
      return "templates/TowerWall.json";
    case 'X':
      return "templates/UnbreakableCube.json";
    case '=':
      return "templates/Cube.json";
    case 'T':
      return "templates/ThwompCube.json";
    case 'S':
      return "templates/SmashCube.json";
    case 'Q':
      return "templates/SquashFollowCube.json";
    case '>':
    case '<':
      return "templates/FireballThrower.json";
    case 'v':
      return "templates/FallingSpikeCube.json";
    case '^':
      return "templates/Spike.json";
    case 's':
      return "templates/Spider.json";
    case 'H':
      return "templates/FinalDragonHitBox.json";
    default:
      return nullptr;
  }
}

struct HazardRoom {
  HazardRoom() {
    eng::Log::SetEchoLevel(eng::LogLevel::Error);
    eng::RegisterPhysicsTypes(engine);
    quarn::RegisterGameTypes(engine);
    quarn::SaveGame::Reset();
    quarn::SaveGame::Bind(prefs, clock);
    quarn::SaveGame::Instance().SetWorldLevel(12);
    world = &engine.CreateObject("World").Add<quarn::World>();
    world->SetGameLink(&link);
    eng::SceneObject& section = engine.CreateObject("W9_Hazards", &world->Owner());
    map = &section.Add<quarn::TileMap>();
    map->Rows = static_cast<int>(kRoom.size());
    map->Columns = static_cast<int>(kRoom[0].size());
    map->Flippable = false;
    map->TilesParent = &engine.CreateObject("Tiles", &section);
    eng::SceneObject& body = engine.CreateObject("Dragon", &section);
    body.GetTransform().SetLocalPosition(map->LocalPosition({7, 10}));
    finalDragon = &body.Add<quarn::FinalDragon>();
    finalDragon->Fireball = engine.Assets().Template("templates/DragonFireball.json");
    eng::SceneObject& mouth = engine.CreateObject("FireStart", &section);
    mouth.GetTransform().SetLocalPosition(map->LocalPosition({5, 8}));
    finalDragon->FireStart = &mouth;
    for (int y = 0; y < map->Rows; ++y)
      for (int x = 0; x < map->Columns; ++x) Build(kRoom[size_t(y)][size_t(x)], x, y);
    world->Sections.emplace_back(map);
    world->InitializeSection(*map, nullptr, 1);
    world->Ready = true;
    world->InitializeTiles(*map);
    eng::SceneObject& cam = engine.CreateObject("Camera");
    link.camera = &cam.Add<eng::Camera>();
    link.camera->OrthographicSize = 40;
    cam.GetTransform().SetPosition(world->GetPositionFromCoord({map->Index, 4, 6}) + eng::Vec3{0, 0, -10});
    dragon = &engine.CreateObject("DragonOutside").Add<quarn::Dragon>();
    dragon->WakeUp();
  }

  void Build(char glyph, int x, int y) {
    if (glyph == '@') return Heroine(x, y);
    const char* path = TemplateFor(glyph);
    eng::SceneObject* tmpl = path ? engine.Assets().Template(path) : nullptr;
    if (!tmpl) return;
    eng::SceneObject& o = eng::Instantiate(*tmpl, map->TilesParent.Get());
    o.GetTransform().SetLocalPosition(map->LocalPosition({x, y}));
    if (auto* box = o.Get<quarn::FinalDragonHitBox>()) box->Dragon = finalDragon;
  }

  void Heroine(int x, int y) {
    eng::SceneObject& o = engine.CreateObject("Heroine", map->TilesParent.Get());
    o.GetTransform().SetLocalPosition(map->LocalPosition({x, y}));
    o.Add<eng::BoxCollider>().Size = {0.9f, 0.9f, 1};
    eng::SceneObject& start = engine.CreateObject("StartPosition", &map->Owner());
    start.GetTransform().SetLocalPosition(map->LocalPosition({x, y}));
    map->StartPosition = &start;
    o.Add<quarn::Walker>();
    o.Add<quarn::Breakable>();
    o.Add<quarn::DiggerAnimation>();
    quarn::Digger& d = o.Add<quarn::Digger>();
    d.Invulnerability = true;  // the hazards keep hitting at her; the room stays as it is
    link.heroine = &d;
  }

  eng::MemoryPrefs prefs;
  eng::SystemWallClock clock;
  eng::Engine engine;
  BenchLink link;
  quarn::World* world = nullptr;
  quarn::TileMap* map = nullptr;
  quarn::FinalDragon* finalDragon = nullptr;
  quarn::Dragon* dragon = nullptr;
};

// One frame (one fixed step) of the last level's busiest room, after 10 s of play so every hazard has
// reached its rhythm: pistons launching and folding, shots in flight and pooled, spikes fallen, the
// spider crawling, the dragon watching, the final dragon throwing.
void BM_Level12FixedStepEveryHazard(benchmark::State& state) {
  HazardRoom room;
  room.engine.RunFrames(600);
  for (auto _ : state) room.engine.RunFrame();
  // What was going on: the final dragon's throws and the shots and heads on the move.
  std::vector<quarn::WorldObject*> all;
  room.map->CollectObjects(all, true);
  int moving = 0, shots = 0;
  for (quarn::WorldObject* wo : all) {
    if (quarn::Projectile* p = wo->Projectile.Get(); p && p->Moving()) ++moving;
    shots += wo->TypeName() == std::string("Fireball");
  }
  state.counters["shots_out"] = double(shots);
  state.counters["final_dragon_throws"] = double(room.finalDragon->Fireballs().size());
  state.counters["projectiles_moving"] = double(moving);
  quarn::SaveGame::Reset();
}
BENCHMARK(BM_Level12FixedStepEveryHazard)->Unit(benchmark::kMicrosecond);

}  // namespace
