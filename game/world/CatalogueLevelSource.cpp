/*
 * Turns the section catalogue into levels: Load reads it, hands its templates to the world and
 * sets up the generator, GenerateRun picks the sections of each level, BuildLevel makes them, and
 * LevelTemplates lists the results. The calls must come in that order. A section's BuildIndex ties
 * the steps together: two arrays remember under it what is already built, so a section that turns
 * up again is not made twice.
 */
#include "game/world/CatalogueLevelSource.hpp"

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/core/GameVars.hpp"
#include "game/world/CoinSpawner.hpp"
#include "game/world/SectionData.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {
namespace {

// Missing paths are logged and skipped, so the result can be shorter than the list and positions
// need not match.
std::vector<eng::Ref<eng::SceneObject>> TemplatesOf(eng::AssetDb& assets,
                                                    const std::vector<std::string>& paths) {
  std::vector<eng::Ref<eng::SceneObject>> out;
  for (const std::string& path : paths) {
    if (eng::SceneObject* t = assets.Template(path))
      out.emplace_back(t);
    else
      eng::Log::Error("Missing world template " + path);
  }
  return out;
}

std::string IdOf(eng::AssetDb& assets, const std::string& name) {
  eng::SceneObject* t = assets.Template(SectionCatalogue::TemplatePath(name));
  WorldObject* wo = t ? t->Get<WorldObject>() : nullptr;
  return wo ? wo->TemplateId : std::string();
}

}  // namespace

CatalogueLevelSource::CatalogueLevelSource(eng::AssetDb& assets) : assets_(assets) {}

// The generator, the run and the built marks all belong to one catalogue and are replaced
// together. ForgetBuilt comes after loading because it takes its array length from the catalogue.
// When loading fails, the rest is still set up from what the catalogue holds, and false is
// returned.
bool CatalogueLevelSource::Load(World& world) {
  catalogue_ = SectionCatalogue{};
  bool ok = catalogue_.Load(assets_);
  generator_ = std::make_unique<LevelGenerator>(catalogue_.SectionsList, catalogue_.TransitionsList,
                                                catalogue_.LevelDefs, catalogue_.EnemyDefs);
  run_ = {};
  ForgetBuilt();
  ApplyWorldSettings(world);
  return ok;
}

void CatalogueLevelSource::ApplyWorldSettings(World& world) {
  world.BorderTemplates = TemplatesOf(assets_, catalogue_.BorderTemplates);
  world.FloorTemplates = TemplatesOf(assets_, catalogue_.FloorTemplates);
  world.DefaultTemplates = TemplatesOf(assets_, catalogue_.DefaultTemplates);
  world.HalloweenTemplates = TemplatesOf(assets_, catalogue_.HalloweenTemplates);
  world.Templates.clear();
  for (const NamedTemplatePath& t : catalogue_.Templates) {
    eng::SceneObject* tmpl = assets_.Template(t.Template);
    if (!tmpl) eng::Log::Error("Missing world template " + t.Template + " for " + t.Name);
    // Unlike in the lists above, a missing template keeps its entry here, with a null object under
    // its name.
    world.Templates.push_back({t.Name, tmpl});
  }
  world.LoadingPoolSize = catalogue_.LoadingPoolSize;
  world.SideMatch().clear();
  std::string a = IdOf(assets_, catalogue_.SideMatch.first), b = IdOf(assets_, catalogue_.SideMatch.second);
  // The match is entered both ways, so either id finds the other. If one is empty, the map stays
  // empty.
  if (!a.empty() && !b.empty()) {
    world.SideMatch()[a] = {b};
    world.SideMatch()[b] = {a};
  }
}

// Counts the catalogue's definitions; GeneratedLevelCount counts the levels of the current run,
// and BuildLevel checks its index against that.
int CatalogueLevelSource::LevelCount() const {
  return static_cast<int>(catalogue_.LevelDefs.size());
}

int CatalogueLevelSource::LevelWidth(int levelIndex) const {
  if (levelIndex < 0 || levelIndex >= LevelCount()) return 5;
  return catalogue_.LevelDefs[static_cast<size_t>(levelIndex)].Width;
}

bool CatalogueLevelSource::IsBuilt(int buildIndex) const {
  return buildIndex >= 0 && buildIndex < static_cast<int>(sectionLoaded_.size()) &&
         sectionLoaded_[static_cast<size_t>(buildIndex)];
}

eng::SceneObject* CatalogueLevelSource::BuiltObject(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(sectionObjects_.size())) return nullptr;
  return sectionObjects_[static_cast<size_t>(buildIndex)].Get();
}

void CatalogueLevelSource::MarkBuilt(const SectionData& data, eng::SceneObject* object) {
  if (data.BuildIndex < 0 || data.BuildIndex >= static_cast<int>(sectionLoaded_.size())) return;
  // A null object leaves the section marked as not built, so a later BuildLevel tries it again.
  sectionLoaded_[static_cast<size_t>(data.BuildIndex)] = object != nullptr;
  sectionObjects_[static_cast<size_t>(data.BuildIndex)] = object;
}

std::vector<eng::Ref<eng::SceneObject>> CatalogueLevelSource::BuildLoadingSections(World& world) {
  std::vector<eng::Ref<eng::SceneObject>> out;
  for (const SectionData& s : catalogue_.TransitionsList.Sections) {
    if (!s.IsLoadingName()) continue;
    eng::SceneObject* built = world.GenerateSection(s);
    // Marked here so that BuildLevel does not make the section a second time.
    MarkBuilt(s, built);
    out.emplace_back(built);
  }
  return out;
}

void CatalogueLevelSource::GenerateRun(World& world) {
  if (!generator_) {
    eng::Log::Error("Generating a run before the catalogue was loaded");
    return;
  }
  // Read afresh for each run, so the generator works with the current tutorial, shop and power-up
  // state.
  WorldGameLink& link = world.GameLink();
  generator_->TutorialComplete = link.TutorialComplete();
  generator_->ShopEnabled = link.ShopEnabled();
  generator_->AvailablePowerUpCount = static_cast<int>(world.AvailablePowerUps.size());
  run_ = generator_->GenerateRun(world.Owner().GetEngine().SharedRandom());
}

int CatalogueLevelSource::GeneratedLevelCount() const {
  return static_cast<int>(run_.LevelInfos.size());
}

// The pointer leads into the catalogue and is good only until the next Load, so BuildSceneSection
// copies the string.
const std::string* CatalogueLevelSource::SceneFileOf(const SectionData& data) const {
  if (data.BuildIndex < 0 || data.BuildIndex >= static_cast<int>(catalogue_.Compiled.size())) return nullptr;
  const std::string& scene = catalogue_.Compiled[static_cast<size_t>(data.BuildIndex)].Scene;
  return scene.empty() ? nullptr : &scene;
}

// The record is held by reference across the wait, so the caller must keep it alive; BuildLevel
// does so with its own copy. Each early return leaves the section unmarked, and LevelTemplates
// then reports it.
eng::Routine CatalogueLevelSource::BuildSceneSection(World& world, const SectionData& data) {
  eng::Scenes& scenes = world.Owner().GetEngine().GetScenes();
  const std::string name = data.Name;
  if (!scenes.IsLoaded(name)) {
    if (!scenes.Exists(name)) {
      const std::string* file = SceneFileOf(data);
      if (!file) {
        eng::Log::Error("No scene for section " + name);
        co_return;
      }
      std::string path = *file;
      // The build list outlives this source (the first scene can be loaded again), so the builder holds
      // the engine's asset store, never the source itself.
      scenes.Register(name, [&assets = assets_, path](eng::Engine&, eng::Scene& scene) {
        assets.BuildSceneFile(path, scene);
      });
    }
    co_await scenes.LoadAdditiveAsync(name);
  }
  eng::Scene* scene = scenes.Get(name);
  std::vector<eng::SceneObject*> roots = scene ? scene->RootObjects() : std::vector<eng::SceneObject*>{};
  if (roots.empty() || !roots.front()->Get<TileMap>()) {
    eng::Log::Error("The scene " + name + " has no section root");
    co_return;
  }
  eng::SceneObject& root = *roots.front();
  // The record is the truth for the grid; the scene carries the decorations around it.
  TileMap& map = *root.Get<TileMap>();
  map.Rows = data.Rows;
  map.Columns = data.Columns;
  map.Flippable = false;
  // Flags set in the scene are kept; the name can only add to them.
  map.IsTutorial = map.IsTutorial || name == "Tutorial";
  map.IsEnd = map.IsEnd || name == "End";
  world.RebuildSceneSection(root, data);
  MarkBuilt(data, &root);
}

eng::Routine CatalogueLevelSource::BuildLevel(World& world, int levelIndex) {
  if (levelIndex < 0 || levelIndex >= GeneratedLevelCount()) co_return;
  // Copies: the run may be regenerated while a scene loads.
  const std::vector<SectionData> records = run_.LevelInfos[static_cast<size_t>(levelIndex)].SectionsData;
  for (const SectionData& record : records) {
    // A section listed twice in a level is built at its first record and skipped at the second,
    // once the first build succeeded.
    if (IsBuilt(record.BuildIndex)) continue;
    if (record.IsSceneBased())
      co_await BuildSceneSection(world, record);
    else
      MarkBuilt(record, world.GenerateSection(record));
  }
}

// Appends to out without clearing it: one entry per record, in order, with null where nothing was
// built, so the new entries line up with the level's records.
void CatalogueLevelSource::LevelTemplates(int levelIndex, std::vector<eng::SceneObject*>& out) {
  if (levelIndex < 0 || levelIndex >= GeneratedLevelCount()) return;
  for (const SectionData& record : run_.LevelInfos[static_cast<size_t>(levelIndex)].SectionsData) {
    eng::SceneObject* built = BuiltObject(record.BuildIndex);
    if (!built) eng::Log::Error("Section " + record.Name + " was not built");
    out.push_back(built);
  }
}

void CatalogueLevelSource::SpawnCoins(World& world) {
  CoinSpawner::SpawnCoins(world, world.NextSections(), world.Owner().GetEngine().SharedRandom(),
                          GameVars::CoinsPerLevel);
}

// Drops the marks and references without unloading any scene. Both arrays get the same length,
// which MarkBuilt relies on when it checks one and writes to both.
void CatalogueLevelSource::ForgetBuilt() {
  sectionLoaded_.assign(static_cast<size_t>(catalogue_.Size), false);
  sectionObjects_.assign(static_cast<size_t>(catalogue_.Size), {});
}

}  // namespace quarn
