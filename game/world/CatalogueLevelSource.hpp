#pragma once
#include <memory>
#include <vector>

#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/LevelGenerator.hpp"
#include "game/world/SectionCatalogue.hpp"
#include "game/world/WorldLevelSource.hpp"

namespace eng {
class AssetDb;
}

namespace quarn {

struct SectionData;

// The levels the game plays: the section catalogue and level plan read from content, runs generated from
// them, and section templates built from their records on demand (the scene-based "Start", "End" and
// "Tutorial" from scenes of the same name). Built templates are kept per BuildIndex until the world is
// rebuilt.
class CatalogueLevelSource : public WorldLevelSource {
 public:
  explicit CatalogueLevelSource(eng::AssetDb& assets);
  CatalogueLevelSource(const CatalogueLevelSource&) = delete;
  CatalogueLevelSource& operator=(const CatalogueLevelSource&) = delete;

  bool Load(World& world) override;
  int LevelCount() const override;
  int LevelWidth(int levelIndex) const override;
  std::vector<eng::Ref<eng::SceneObject>> BuildLoadingSections(World& world) override;
  void GenerateRun(World& world) override;
  int GeneratedLevelCount() const override;
  eng::Routine BuildLevel(World& world, int levelIndex) override;
  void LevelTemplates(int levelIndex, std::vector<eng::SceneObject*>& out) override;
  void SpawnCoins(World& world) override;
  void ForgetBuilt() override;

  const SectionCatalogue& Catalogue() const { return catalogue_; }
  // Null until Load.
  LevelGenerator* Generator() { return generator_.get(); }
  const RunInfo& Run() const { return run_; }
  bool IsBuilt(int buildIndex) const;
  eng::SceneObject* BuiltObject(int buildIndex) const;

 private:
  void ApplyWorldSettings(World& world);
  eng::Routine BuildSceneSection(World& world, const SectionData& data);
  const std::string* SceneFileOf(const SectionData& data) const;
  void MarkBuilt(const SectionData& data, eng::SceneObject* object);

  eng::AssetDb& assets_;
  SectionCatalogue catalogue_;
  std::unique_ptr<LevelGenerator> generator_;
  RunInfo run_;
  std::vector<bool> sectionLoaded_;
  std::vector<eng::Ref<eng::SceneObject>> sectionObjects_;
};

}  // namespace quarn
