#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.hpp"
#include "game/world/LevelGenerator.hpp"
#include "game/world/SectionCatalogue.hpp"
#include "game/world/WorldLevelSource.hpp"

namespace quarn {

struct SectionData;

// The tower's levels from the content catalogue: on its first frame it reads the catalogue, hands the
// world its template lists, builds the pools and the loading corridors, waits for the heroine and
// starts the first level. Section templates are built from their records on demand (the scene-based
// "Start", "End" and "Tutorial" from their scene's first root) and kept for the run.
class GameLevelSource : public eng::ComponentOf<GameLevelSource>, public WorldLevelSource {
 public:
  void OnStart() override;
  void OnDestroy() override;

  int LevelCount() const override;
  int LevelWidth(int levelIndex) const override;
  std::vector<eng::Ref<eng::SceneObject>> BuildLoadingSections(World& world) override;
  void GenerateRun(World& world) override;
  int GeneratedLevelCount() const override { return int(run_.LevelInfos.size()); }
  eng::Routine BuildLevel(World& world, int levelIndex) override;
  void LevelTemplates(int levelIndex, std::vector<eng::SceneObject*>& out) override;
  void SpawnCoins(World& world) override;
  void ForgetBuilt() override;

  const SectionCatalogue& Catalogue() const { return catalogue_; }
  bool Loaded() const { return loaded_; }

  static void Describe(eng::TypeBuilder<GameLevelSource>& t);

 private:
  eng::Routine StartWorld();
  bool LoadCatalogue();
  void GiveWorldTemplates(World& world);
  eng::SceneObject* BuildSection(World& world, const SectionData& data);
  eng::SceneObject* SceneRoot(const SectionData& data);
  eng::SceneObject* RecordRoot(const SectionData& data);
  void BuildTiles(World& world, eng::SceneObject& root, const SectionData& data);
  eng::SceneObject* TileTemplate(World& world, const std::string& name);
  static void AddCameraFraming(eng::SceneObject& root, const SectionData& data);

  SectionCatalogue catalogue_;
  std::unique_ptr<LevelGenerator> generator_;
  RunInfo run_;
  bool loaded_ = false;
  // Built section templates by record name, and each generated level's templates.
  std::map<std::string, eng::Ref<eng::SceneObject>> built_;
  std::map<int, std::vector<eng::Ref<eng::SceneObject>>> levels_;
};

}  // namespace quarn
