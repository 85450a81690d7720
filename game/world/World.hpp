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

namespace quarn {

class TileMap;
class WorldObject;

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
  int LoadingPoolSize = 1;
  bool Ready = false;

  void OnDestroy() override;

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

  // --- placement ---
  TileMap* InstantiateSection(eng::SceneObject& tmpl);
  void InitializeSection(TileMap& map, TileMap* previous, float emptyWeight);
  void InitializeTiles(TileMap& map);
  void InitializeTileSides(TileMap& map);
  void FlipSection(TileMap& map);

  int MinActiveSection() const { return minActiveSection_; }
  int MaxActiveSection() const { return maxActiveSection_; }
  int LevelIndex() const { return levelIndex_; }

  // The game controller's side of the world (see WorldGameLink); not owned.
  void SetGameLink(WorldGameLink* link) { link_ = link ? link : &noLink_; }
  WorldGameLink& GameLink() const { return *link_; }
  WorldEvent CurrentWorld() const { return link_->CurrentWorld(); }

  static void Describe(eng::TypeBuilder<World>& t);

 private:
  void ForgetIds();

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
