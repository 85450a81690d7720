#include "game/core/GameLevelSource.hpp"

#include "engine/assets/AssetDb.hpp"
#include "engine/assets/Cloner.hpp"
#include "engine/assets/ObjectTreeLoader.hpp"
#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/CameraTarget.hpp"
#include "game/core/Game.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/CubeRandomizeActive.hpp"
#include "game/world/SectionData.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

namespace {
eng::SceneObject* ChildNamed(eng::SceneObject& root, std::string_view name) {
  for (eng::SceneObject* child : root.Children())
    if (!child->Dead() && child->Name() == name) return child;
  return nullptr;
}

std::vector<eng::Ref<eng::SceneObject>> Templates(eng::AssetDb& assets,
                                                  const std::vector<std::string>& paths) {
  std::vector<eng::Ref<eng::SceneObject>> out;
  for (const std::string& path : paths)
    if (eng::SceneObject* t = assets.Template(path)) out.emplace_back(t);
  return out;
}
}  // namespace

void GameLevelSource::OnStart() {
  StartRoutine(StartWorld());
}

void GameLevelSource::OnDestroy() {
  if (World::HasInstance() && World::Instance().LevelSource() == this)
    World::Instance().SetLevelSource(nullptr);
}

// The world's first frame: catalogue, template lists, pools and corridors; then, once the character
// scene has produced a heroine, the run and its first level.
eng::Routine GameLevelSource::StartWorld() {
  if (!World::HasInstance()) co_return;
  World& world = World::Instance();
  if (!LoadCatalogue()) co_return;
  GiveWorldTemplates(world);
  world.SetLevelSource(this);
  world.RestartSections();
  while (!Game::HasInstance() || !Game::Instance().Digger) co_await eng::NextFrame{};
  world.Restart();
}

bool GameLevelSource::LoadCatalogue() {
  eng::AssetDb& assets = Owner().GetEngine().Assets();
  // Problems are logged one by one; the tower is still built from whatever did compile.
  catalogue_.Load(assets);
  if (catalogue_.LevelDefs.empty() || catalogue_.TransitionsList.Sections.empty()) {
    eng::Log::Error("The section catalogue has no levels: the tower cannot be built", this);
    return false;
  }
  generator_ = std::make_unique<LevelGenerator>(catalogue_.SectionsList, catalogue_.TransitionsList,
                                                catalogue_.LevelDefs, catalogue_.EnemyDefs);
  loaded_ = true;
  return true;
}

void GameLevelSource::GiveWorldTemplates(World& world) {
  eng::AssetDb& assets = Owner().GetEngine().Assets();
  world.BorderTemplates = Templates(assets, catalogue_.BorderTemplates);
  world.FloorTemplates = Templates(assets, catalogue_.FloorTemplates);
  world.DefaultTemplates = Templates(assets, catalogue_.DefaultTemplates);
  world.HalloweenTemplates = Templates(assets, catalogue_.HalloweenTemplates);
  world.Templates.clear();
  for (const NamedTemplatePath& t : catalogue_.Templates) {
    TemplateInfo info;
    info.Name = t.Name;
    info.Template = assets.Template(t.Template);
    world.Templates.push_back(info);
  }
  world.LoadingPoolSize = catalogue_.LoadingPoolSize;
  const auto& [a, b] = catalogue_.SideMatch;
  eng::SceneObject* ta = a.empty() ? nullptr : assets.Template(SectionCatalogue::TemplatePath(a));
  eng::SceneObject* tb = b.empty() ? nullptr : assets.Template(SectionCatalogue::TemplatePath(b));
  const WorldObject* wa = ta ? ta->Get<WorldObject>() : nullptr;
  const WorldObject* wb = tb ? tb->Get<WorldObject>() : nullptr;
  world.SideMatch().clear();
  if (wa && wb) {
    world.SideMatch()[wa->TemplateId].push_back(wb->TemplateId);
    world.SideMatch()[wb->TemplateId].push_back(wa->TemplateId);
  }
}

int GameLevelSource::LevelCount() const {
  return int(catalogue_.LevelDefs.size());
}

int GameLevelSource::LevelWidth(int levelIndex) const {
  if (levelIndex < 0 || levelIndex >= LevelCount()) return 5;
  return catalogue_.LevelDefs[size_t(levelIndex)].Width;
}

std::vector<eng::Ref<eng::SceneObject>> GameLevelSource::BuildLoadingSections(World& world) {
  std::vector<eng::Ref<eng::SceneObject>> out;
  for (const SectionData& d : catalogue_.TransitionsList.Sections)
    if (d.IsLoadingName())
      if (eng::SceneObject* t = BuildSection(world, d)) out.emplace_back(t);
  return out;
}

void GameLevelSource::GenerateRun(World& world) {
  if (!generator_) return;
  SaveGame& save = SaveGame::Instance();
  generator_->TutorialComplete = save.TutorialComplete();
  generator_->ShopEnabled = world.GameLink().ShopEnabled();
  generator_->AvailablePowerUpCount = int(world.AvailablePowerUps.size());
  run_ = generator_->GenerateRun(Owner().GetEngine().SharedRandom());
  levels_.clear();
}

eng::Routine GameLevelSource::BuildLevel(World& world, int levelIndex) {
  if (levelIndex < 0 || levelIndex >= GeneratedLevelCount()) co_return;
  std::vector<eng::Ref<eng::SceneObject>>& level = levels_[levelIndex];
  level.clear();
  for (const SectionData& d : run_.LevelInfos[size_t(levelIndex)].SectionsData) {
    if (eng::SceneObject* t = BuildSection(world, d)) level.emplace_back(t);
    co_await eng::NextFrame{};
  }
}

void GameLevelSource::LevelTemplates(int levelIndex, std::vector<eng::SceneObject*>& out) {
  auto it = levels_.find(levelIndex);
  if (it == levels_.end()) return;
  for (auto& t : it->second)
    if (t) out.push_back(t.Get());
}

void GameLevelSource::SpawnCoins(World&) {
  // The fireflies that fill the shaft come with the coins; the sections' own coin blocks are tiles.
}

void GameLevelSource::ForgetBuilt() {
  eng::Engine& engine = Owner().GetEngine();
  for (auto& [name, t] : built_)
    if (eng::SceneObject* o = t.Get()) engine.Destroy(*o);
  built_.clear();
  levels_.clear();
}

// ---------------------------------------------------------------- section templates

eng::SceneObject* GameLevelSource::BuildSection(World& world, const SectionData& data) {
  if (auto it = built_.find(data.Name); it != built_.end() && it->second) return it->second.Get();
  eng::SceneObject* root = data.IsSceneBased() ? SceneRoot(data) : RecordRoot(data);
  if (!root) {
    eng::Log::Error("Section " + data.Name + " could not be built", this);
    return nullptr;
  }
  BuildTiles(world, *root, data);
  built_[data.Name] = root;
  return root;
}

// The scene's first root, kept asleep as a template; its tiles come from the record.
eng::SceneObject* GameLevelSource::SceneRoot(const SectionData& data) {
  eng::Engine& engine = Owner().GetEngine();
  const std::string path = "scenes/" + data.Name + ".scene.json";
  const eng::Json* json = engine.Assets().Data(path);
  const eng::Json* tree = nullptr;
  if (json && json->is_object() && json->contains("roots") && (*json)["roots"].is_array() &&
      !(*json)["roots"].empty())
    tree = &(*json)["roots"][0];
  else if (json && json->is_object())
    tree = json;
  if (!tree) return nullptr;
  eng::ObjectTreeLoader loader(engine, path,
                               [&engine](const std::string& p) { return engine.Assets().Template(p); });
  eng::SceneObject* root = loader.Build(*tree, nullptr, &engine.GetScenes().TemplateScene());
  loader.LogProblems();
  if (!root) return nullptr;
  TileMap* map = root->Get<TileMap>();
  if (!map) {
    engine.Destroy(*root);
    return nullptr;
  }
  map->Rows = data.Rows;
  map->Columns = data.Columns;
  map->Flippable = false;
  if (!map->StartPosition)
    if (eng::SceneObject* start = ChildNamed(*root, "StartPosition")) map->StartPosition = start;
  // The framing trigger: the heroine standing inside frames its "Frame".
  if (eng::SceneObject* target = ChildNamed(*root, "CameraTarget"); target && !target->Get<CameraTarget>()) {
    eng::SceneObject* frame = ChildNamed(*target, "Frame");
    CameraTarget& trigger = target->Add<CameraTarget>();
    if (frame) trigger.Frame = frame->Get<eng::Collider>();
  }
  return root;
}

eng::SceneObject* GameLevelSource::RecordRoot(const SectionData& data) {
  eng::Engine& engine = Owner().GetEngine();
  eng::SceneObject& root = engine.Assets().NewTemplateRoot(data.Name);
  TileMap& map = root.Add<TileMap>();
  map.Rows = data.Rows;
  map.Columns = data.Columns;
  map.Flippable = data.Flippable;
  map.ShowGizmos = data.ShowGizmos;
  map.IsTransition = data.IsTransition;
  map.IsLoadingSection = data.IsLoadingSection;
  if (data.StartPosition != eng::Vec3{}) {
    eng::SceneObject& start = engine.CreateObjectSilently("StartPosition", &root, nullptr);
    start.GetTransform().SetLocalPosition(data.StartPosition);
    map.StartPosition = &start;
  }
  AddCameraFraming(root, data);
  return &root;
}

void GameLevelSource::AddCameraFraming(eng::SceneObject& root, const SectionData& data) {
  if (data.CameraTargetBoxColliderSize.x <= 0 || data.FrameBoxColliderSize.x <= 0) return;
  eng::Engine& engine = root.GetEngine();
  eng::SceneObject& target = engine.CreateObjectSilently("CameraTarget", &root, nullptr);
  target.GetTransform().SetLocalPosition(data.CameraTarget);
  eng::BoxCollider& box = target.Add<eng::BoxCollider>();
  box.IsTrigger = true;
  box.Size = data.CameraTargetBoxColliderSize;
  eng::SceneObject& frame = engine.CreateObjectSilently("Frame", &target, nullptr);
  frame.GetTransform().SetLocalPosition(data.Frame - data.CameraTarget);
  frame.GetTransform().SetLocalScale(data.FrameScale);
  eng::BoxCollider& frameBox = frame.Add<eng::BoxCollider>();
  frameBox.IsTrigger = true;
  frameBox.Size = data.FrameBoxColliderSize;
  target.Add<CameraTarget>().Frame = &frameBox;
}

eng::SceneObject* GameLevelSource::TileTemplate(World& world, const std::string& name) {
  if (eng::SceneObject* t = world.FindTemplate(name)) return t;
  return Owner().GetEngine().Assets().Template(SectionCatalogue::TemplatePath(name));
}

void GameLevelSource::BuildTiles(World& world, eng::SceneObject& root, const SectionData& data) {
  TileMap& map = *root.Get<TileMap>();
  eng::Engine& engine = Owner().GetEngine();
  eng::SceneObject* tiles = ChildNamed(root, "Tiles");
  if (!tiles) tiles = &engine.CreateObjectSilently("Tiles", &root, nullptr);
  map.TilesParent = tiles;
  for (const Cube& cube : data.Cubes) {
    eng::SceneObject* tmpl = TileTemplate(world, cube.CubeTemplate);
    if (!tmpl) {
      eng::Log::Error("Section " + data.Name + ": no template " + cube.CubeTemplate, this);
      continue;
    }
    eng::SceneObject& tile = eng::Instantiate(*tmpl, tiles);
    tile.GetTransform().SetLocalPosition(map.LocalPosition(cube.Coord));
    if (WorldObject* wo = tile.Get<WorldObject>()) {
      wo->Hermetic = cube.Hermetic;
      wo->Outleft = cube.Outleft;
      wo->Outright = cube.Outright;
    }
    if (cube.HasCubeRandomizeActiveScript) tile.Add<CubeRandomizeActive>().Likelihood = cube.Likelihood;
  }
}

void GameLevelSource::Describe(eng::TypeBuilder<GameLevelSource>& t) {
  t.Name("GameLevelSource").Base<eng::Component>();
}

}  // namespace quarn
