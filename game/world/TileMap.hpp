#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/Coord.hpp"

namespace quarn {

class WorldObject;
class Background;
struct Cube;

// One placed section's grid of tiles and background pieces, linked to the sections above and below.
// Look-ups past the first or last row continue into the neighbouring sections.
class TileMap : public eng::ComponentOf<TileMap> {
 public:
  bool Initialized = false;
  int Level = 0;
  int Rows = 0;
  int Columns = 0;
  float TileWidth = 1;
  float TileHeight = 1;
  eng::Ref<eng::SceneObject> StartPosition;
  bool Flippable = true;
  bool Flipped = false;
  bool ShowGizmos = true;
  int Index = -1;
  eng::Vec3 MarkerPosition{};
  // [x, y] flattened as x * Rows + y; sized Columns * Rows by CreateMatrix.
  std::vector<eng::Ref<WorldObject>> TileMatrix;
  std::vector<eng::Ref<eng::SceneObject>> BackgroundMatrix;
  eng::Ref<eng::SceneObject> Background;
  eng::Ref<TileMap> PreviousMap;
  eng::Ref<TileMap> NextMap;
  bool IsTutorial = false;
  bool IsLoadingSection = false;
  bool IsTransition = false;
  bool DisableCoins = false;
  quarn::Coord LastFeature = quarn::Coord::None;
  bool HasBackground = false;
  bool DontDestroy = false;
  bool IsEnd = false;
  eng::Ref<eng::SceneObject> TilesParent;

  void OnCreate() override;
  void OnFrame() override;

  // The world objects below the section in hierarchy order. With activeOnly, objects switched off
  // themselves (or below a switched-off object) are left out; the section's own activity does not count,
  // since sections are set up while inactive.
  void CollectObjects(std::vector<WorldObject*>& out, bool activeOnly) const;

  bool HasMatrix() const { return !TileMatrix.empty(); }
  WorldObject* TileAt(int x, int y) const;
  void SetTileAt(int x, int y, WorldObject* wo);
  eng::Ref<eng::SceneObject>& BackgroundAt(int x, int y);

  void InitTileCoords();
  void CreateMatrix();
  quarn::Coord GetCoordFromLocalPosition(eng::Vec3 localPosition) const;
  eng::Vec3 LocalPosition(quarn::Coord coord) const;
  WorldObject* GetTile(quarn::Coord coord) const;
  quarn::Coord NormalizeCoord(quarn::Coord coord) const;
  void Remove(quarn::Coord coord);
  struct Around {
    WorldObject* Left = nullptr;
    WorldObject* Right = nullptr;
    WorldObject* Down = nullptr;
    WorldObject* Top = nullptr;
  };
  Around GetTilesAround(quarn::Coord coord) const;
  void UpdateSidesAround(quarn::Coord coord);
  void UpdateSides(WorldObject* tile);
  WorldObject* InstantiateFromTemplate(const std::string& name, quarn::Coord coord);
  WorldObject* InstantiateFromTemplate(eng::SceneObject& tmpl, quarn::Coord coord);
  WorldObject* GenerateCube(const Cube& cube);
  void SetupBackground();
  void FreeBackground();
  void FreeCoins();
  // The first and last cell of a row between the wall runs: from the row's outermost occupied cell, past
  // the run of border tiles that starts there. last < first when the row has no interior.
  int FirstInteriorColumn(int row) const;
  int LastInteriorColumn(int row) const;

  // Gives a copy waiting to be placed what its placements need: the tower's side-match table and room
  // for its matrices and object lists, so that placing it later takes nothing from the heap.
  void PrepareCopy(const std::map<std::string, std::vector<std::string>>& sideMatch);

  // Pairs of different tile templates that count as the same material (both directions).
  std::map<std::string, std::vector<std::string>>& SideMatch() { return sideMatch_; }
  // The same template, or a pair of the side-match table.
  bool Matches(const std::string& id1, const std::string& id2) const;

  static void Describe(eng::TypeBuilder<TileMap>& t);

 private:
  void PlaceTile(WorldObject& wo, quarn::Coord coord);

  std::map<std::string, std::vector<std::string>> sideMatch_;
  bool firstFrameSeen_ = false;
  // Reused by every placement of this copy, so a pooled section is placed again without allocating.
  std::vector<WorldObject*> objectsScratch_;
};

}  // namespace quarn
