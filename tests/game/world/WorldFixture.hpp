#pragma once
// A tower built in code: tile and section templates, a level source of such sections, and a world with
// its pool and camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDb.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/Camera.hpp"
#include "game/GameTypes.hpp"
#include "game/world/Pool.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldLevelSource.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn::test {

inline eng::SceneObject& MakeTileTemplate(eng::Engine& e, const std::string& name, const std::string& id) {
  eng::SceneObject& root = e.Assets().NewTemplateRoot(name);
  root.Add<WorldObject>().TemplateId = id;
  return root;
}

// A section of `rows` rows and 11 columns: walls of `wall` cells each side, a floor in the last row with a
// gap in the middle (so the shaft stays open), and, when `block` is set, a block at (5, 1).
inline eng::SceneObject& MakeSectionTemplate(eng::Engine& e, const std::string& name, int rows, int wall,
                                             bool loading, bool block = false) {
  eng::SceneObject& root = e.Assets().NewTemplateRoot(name);
  TileMap& map = root.Add<TileMap>();
  map.Rows = rows;
  map.Columns = 11;
  map.IsLoadingSection = loading;
  eng::SceneObject& tiles = e.CreateObjectSilently("Tiles", &root, nullptr);
  map.TilesParent = &tiles;
  auto put = [&](const char* tileName, const char* id, int x, int y) {
    eng::SceneObject& t = e.CreateObjectSilently(tileName, &tiles, nullptr);
    t.Add<WorldObject>().TemplateId = id;
    t.GetTransform().SetLocalPosition(map.LocalPosition({x, y}));
  };
  for (int y = 0; y < rows; ++y)
    for (int w = 0; w < wall; ++w) {
      put("Wall", "wall", w, y);
      put("Wall", "wall", 10 - w, y);
    }
  if (!loading)
    for (int x = wall; x < 11 - wall; ++x)
      if (x != 5) put("Cube", "cube", x, rows - 1);
  if (block) put("Cube", "cube", 5, 1);
  return root;
}

// Levels of three ordinary sections each, widths from a plan, built on demand.
class CodeLevelSource : public WorldLevelSource {
 public:
  CodeLevelSource(eng::Engine& e, std::vector<int> widths) : engine_(e), widths_(std::move(widths)) {}

  int LevelCount() const override { return static_cast<int>(widths_.size()); }
  int LevelWidth(int level) const override { return widths_[static_cast<size_t>(level)]; }
  std::vector<eng::Ref<eng::SceneObject>> BuildLoadingSections(World&) override {
    std::vector<eng::Ref<eng::SceneObject>> out;
    for (int w : {5, 7, 9})
      out.emplace_back(&MakeSectionTemplate(engine_, "Loading" + std::to_string(w), 6, (11 - w) / 2, true));
    return out;
  }
  void GenerateRun(World&) override {
    generated_ = LevelCount();
    ++runsGenerated;
  }
  int GeneratedLevelCount() const override { return generated_; }
  eng::Routine BuildLevel(World&, int level) override {
    auto& built = levels_[level];
    if (built.empty()) {
      int wall = (11 - LevelWidth(level)) / 2;
      for (int i = 0; i < 3; ++i)
        built.emplace_back(&MakeSectionTemplate(
            engine_, "L" + std::to_string(level) + "S" + std::to_string(i), 8 + i, wall, false, i == 1));
    }
    co_await eng::NextFrame{};
  }
  void LevelTemplates(int level, std::vector<eng::SceneObject*>& out) override {
    for (auto& r : levels_[level]) out.push_back(r.Get());
  }
  void SpawnCoins(World&) override { ++coinPasses; }
  void ForgetBuilt() override { levels_.clear(); }

  int runsGenerated = 0;
  int coinPasses = 0;

 private:
  eng::Engine& engine_;
  std::vector<int> widths_;
  int generated_ = 0;
  std::map<int, std::vector<eng::Ref<eng::SceneObject>>> levels_;
};

struct TestLink : WorldGameLink {
  eng::Camera* camera = nullptr;
  WorldObject* digger = nullptr;
  WorldObject* chicken = nullptr;
  int levelsCompleted = 0;
  int released = 0;
  eng::Camera* GameCamera() override { return camera; }
  WorldObject* Digger() override { return digger; }
  WorldObject* LiveChicken() override { return chicken; }
  void OnLevelComplete() override { ++levelsCompleted; }
  void OnSectionReleased(TileMap&) override { ++released; }
};

// An engine with a world, a pool and a game camera (ortho size 8) at y = 0; the world asks its game
// questions of a Link (a TestLink or one derived from it).
template <class Link>
struct BasicWorldSetup {
  eng::Engine engine;
  World* world = nullptr;
  Pool* pool = nullptr;
  eng::Camera* camera = nullptr;
  Link link;
  WorldObject* digger = nullptr;

  BasicWorldSetup() {
    eng::RegisterPhysicsTypes(engine);
    RegisterGameTypes(engine);
    eng::SceneObject& root = engine.CreateObject("World");
    world = &root.Add<World>();
    world->SetGameLink(&link);
    pool = &engine.CreateObject("Pool").Add<Pool>();
    eng::SceneObject& cam = engine.CreateObject("GameCamera");
    cam.GetTransform().SetPosition({0, 0, -10});
    camera = &cam.Add<eng::Camera>();
    camera->OrthographicSize = 8;
    link.camera = camera;
  }

  void MoveCamera(float y) { camera->Owner().GetTransform().SetPosition({0, y, -10}); }

  // A heroine stand-in that the test drops through the tower: a trigger (it takes no cell) that the
  // link names as the heroine.
  WorldObject& AddHeroineStandIn() {
    digger = &engine.CreateObject("Digger").Add<WorldObject>();
    digger->IsTrigger = true;
    link.digger = digger;
    return *digger;
  }

  // The camera and the stand-in at y; her Coord follows her position.
  void PlaceAt(float y) {
    MoveCamera(y);
    digger->Owner().GetTransform().SetPosition({0, y, 0});
    digger->Coord = world->GetCoordFromPosition({0, y, 0});
  }

  bool WaitReady(int frames) {
    return engine.RunUntil([&] { return world->Ready && !world->IsLoading(); }, frames);
  }
};

using WorldSetup = BasicWorldSetup<TestLink>;

}  // namespace quarn::test
