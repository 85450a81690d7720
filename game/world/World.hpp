#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/world/Coord.hpp"
#include "game/world/TemplateInfo.hpp"
#include "game/world/WorldGameLink.hpp"
#include "game/world/WorldLevelSource.hpp"

namespace quarn {

class TileMap;
class WorldObject;
struct SectionData;
class CubeRandomizer;
class StoreCube;
class PowerUpCube;

// The tower in play: the placed sections from the top, the coordinate services over them, and the
// streaming that places, activates and releases sections as the heroine descends.
class World : public eng::ComponentOf<World, SceneSingleton<World>> {
 public:
  std::vector<eng::Ref<eng::SceneObject>> BorderTemplates;
  std::vector<eng::Ref<eng::SceneObject>> FloorTemplates;
  std::vector<TemplateInfo> Templates;
  std::vector<eng::Ref<eng::SceneObject>> HalloweenTemplates;
  std::vector<eng::Ref<eng::SceneObject>> DefaultTemplates;
  float FloorZero = 0;
  // Every placed section of the run from the top; a released section leaves a null entry, so indices never
  // shift and equal TileMap::Index.
  std::vector<eng::Ref<TileMap>> Sections;
  // The built loading-section templates, in width order.
  std::vector<eng::Ref<eng::SceneObject>> LoadingSections;
  // The least number of copies of a level's loading section kept ready in the pool; the level load warms
  // up as many as its corridor can have placed at once when that is more (see CorridorPoolSize).
  int LoadingPoolSize = 1;
  bool Ready = false;
  // Power-up kinds that selector sections may offer; rebuilt at every restart.
  std::vector<std::string> AvailablePowerUps;

  void OnStart() override;
  void OnDestroy() override;
  void OnFixedStep() override;

  // --- level loading and streaming ---
  // Rebuilds every section template and the pools (start-up, tower change).
  void RestartSections();
  // Discards the placed tower and starts loading the level the save names.
  void Restart();
  int LoadingIndex(int levelIndex) const;
  // The loading-section template serving a level; null (logged once) when the content has none.
  eng::SceneObject* LoadingTemplate(int levelIndex);
  void UpdateLoadingSections();
  // Copies of the loading section of level levelIndex that its corridor can have out of the pool at once,
  // from the screen's height and the section's; at least LoadingPoolSize.
  int CorridorPoolSize(int levelIndex, const eng::SceneObject& loadingTemplate) const;
  // Readies the pool's waiting copies of a loading section, and the world's own lists, for placement in a
  // step.
  void PrepareLoadingCopies(eng::SceneObject& loadingTemplate);
  eng::Routine CheckLoadingPerformance();
  bool IsLoading() const { return isLoading_; }
  int LoadingLevel() const { return loadingLevel_; }
  eng::SceneObject* GeneratedSections() const { return generatedSections_.Get(); }
  // Where levels come from; not owned. Set it before the world's first frame: that frame loads it, builds
  // the templates and starts the first level once the heroine exists (unless RestartSections ran before).
  void SetLevelSource(WorldLevelSource* source) { source_ = source; }
  WorldLevelSource* LevelSource() const { return source_; }
  // The sections of the level built last, top to bottom.
  const std::vector<eng::Ref<TileMap>>& NextSections() const { return nextSections_; }

  // --- coordinate services ---
  TileMap* GetSection(int index) const;
  Coord NormalizeCoord(Coord coord) const;
  WorldObject* GetTile(Coord coord) const;
  bool IsCoordValid(Coord coord) const;
  eng::Vec3 GetPositionFromCoord(Coord coord) const;
  Coord GetCoordFromPosition(eng::Vec3 position) const;
  void Move(WorldObject& wo, Coord coord);

  // --- templates ---
  const std::vector<std::string>& BorderIds();
  const std::vector<std::string>& FloorIds();
  eng::SceneObject* FindTemplate(const std::string& name) const;
  void SetTemplates(const std::vector<eng::Ref<eng::SceneObject>>& list);
  eng::SceneObject* SetBackgroundTemplate(const std::vector<eng::Ref<eng::SceneObject>>& list) const;
  // The template lists of the tower in force.
  const std::vector<eng::Ref<eng::SceneObject>>& CurrentTowerTemplates() const;
  std::map<std::string, std::vector<std::string>>& SideMatch() { return sideMatch_; }

  // --- building sections from records ---
  // A section template from its record, asleep under "GeneratedSections".
  eng::SceneObject* GenerateSection(const SectionData& data);
  // The template a cube record names, in the tower in force (a Halloween variant of the same name when
  // there is one); null when the content has no such template.
  eng::SceneObject* CubeTemplate(const std::string& name);
  // Rebuilds the tiles of a scene-based section's root from its record.
  void RebuildSceneSection(eng::SceneObject& root, const SectionData& data);
  // The name of the final dragon's child in the tower in force.
  const char* DragonChildName() const;

  // --- placement ---
  TileMap* InstantiateSection(eng::SceneObject& tmpl);
  // aboveEnd: the section placed right over the tower's end, whose last row gets no steel.
  void InitializeSection(TileMap& map, TileMap* previous, float emptyWeight, bool aboveEnd = false);
  void InitializeTiles(TileMap& map);
  void InitializeTileSides(TileMap& map);
  void FlipSection(TileMap& map);
  // The store cubes of a placed section choose what they sell.
  void ChooseStoreItems(TileMap& map);
  // The tiles of class T below the section, inactive ones included.
  template <class T>
  void CollectTiles(TileMap& map, std::vector<T*>& out);
  // A selector section offers what the player owns: one of its power-up cubes goes at random (never
  // the last), the others, last first, take the next available kinds or go when none is left. The level
  // load calls it right after InitializeSection for each of the level's sections.
  void SetUpPowerUpCubes(TileMap& map);

  int MinActiveSection() const { return minActiveSection_; }
  int MaxActiveSection() const { return maxActiveSection_; }
  int LevelIndex() const { return levelIndex_; }
  friend class WorldTestAccess;

  // The game controller's side of the world (see WorldGameLink); not owned.
  void SetGameLink(WorldGameLink* link) { link_ = link ? link : &noLink_; }
  WorldGameLink& GameLink() const { return *link_; }
  WorldEvent CurrentWorld() const { return link_->CurrentWorld(); }

  static void Describe(eng::TypeBuilder<World>& t);

 private:
  void ForgetIds();
  // Reads the levels, builds the templates, waits for the heroine and starts the first level.
  eng::Routine FirstFrame();
  eng::Routine LoadSections();
  void ReleaseSection(TileMap& map);
  void StreamWindow(float top, float bottom);
  bool ScreenEdges(float& top, float& bottom) const;
  void LevelCompleteCheck();
  TileMap* AppendLoadingSection(TileMap* last, bool dontDestroy);
  void ReserveCorridorRoom();
  void DestroySection(TileMap& map);
  static float DrawEmptyWeight(eng::Random& random);

  bool sectionsBuilt_ = false;
  bool loadingMissingLogged_ = false;
  bool useLoadingSection_ = false;
  bool shouldGenerateRun_ = true;
  bool isLoading_ = false;
  int loadingLevel_ = 0;
  eng::RoutineHandle loadRoutine_;
  std::vector<eng::Ref<TileMap>> nextSections_;
  std::vector<eng::SceneObject*> templatesScratch_;
  std::vector<CubeRandomizer*> randomizersScratch_;
  std::vector<WorldObject*> objectsScratch_;
  std::vector<StoreCube*> storeCubesScratch_;
  std::vector<PowerUpCube*> powerUpCubesScratch_;
  std::vector<eng::SceneObject*> copiesScratch_;
  int corridorCopies_ = 1;
  eng::Ref<eng::SceneObject> generatedSections_;
  WorldLevelSource* source_ = nullptr;

  int levelIndex_ = -1;
  int minActiveSection_ = 0;
  int maxActiveSection_ = 0;
  bool idsCached_ = false;
  std::vector<std::string> borderIds_;
  std::vector<std::string> floorIds_;
  std::map<std::string, std::vector<std::string>> sideMatch_;
  WorldGameLink noLink_;
  WorldGameLink* link_ = &noLink_;
};

}  // namespace quarn
