#pragma once
#include <string>
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "game/world/BackgroundFeature.hpp"
#include "game/world/Coord.hpp"

namespace quarn {

class TileMap;

// A section's background: a one-cell wall piece in every interior cell, broken up here and there by
// features that span several cells. A feature goes only where its whole rectangle is free, not too
// close after the previous one, with a chance, and against the tower's walls when it must. Pieces
// come from the pool as a section comes on screen and go back when it is released.
class Background : public eng::ComponentOf<Background> {
 public:
  static constexpr const char* WallKey = "Wall";

  std::vector<BackgroundFeature> Features;
  float FeatureChance = 0.1f;
  eng::Ref<eng::SceneObject> Wall;
  int PoolSize = 1;

  // Sizes the scratch for the largest feature and takes the placeholder.
  virtual void Initialize();
  // Makes sure the pool holds copies of every feature object and of the wall.
  virtual void WarmUpPool();
  // Places the pieces of one cell; returns the last feature placed, carried from cell to cell.
  virtual Coord Setup(TileMap& map, Coord cell, Coord lastFeature);
  virtual void Free(TileMap& map, Coord cell);

  eng::SceneObject* PlaceHolder() const { return placeHolder_.Get(); }
  static void Describe(eng::TypeBuilder<Background>& t);

 private:
  bool SetupFeature(TileMap& map, Coord coord, Coord& lastFeature);
  void SetupWall(TileMap& map, Coord coord);
  eng::SceneObject* Place(TileMap& map, Coord coord, eng::SceneObject* tmpl, const std::string& key,
                          eng::Vec2 offset = {});
  bool IsEmpty(Coord coord) const;
  bool IsBorder(Coord coord) const;
  void MeasureEmpty(Coord coord);
  bool Fits(const TileMap& map, const BackgroundFeature& f, Coord coord) const;
  const BackgroundFeature* Choose();

  int maxRows_ = 0;
  int maxColumns_ = 0;
  std::vector<int> emptyRowsPerColumn_;
  std::vector<const BackgroundFeature*> fitFeatures_;
  eng::Ref<eng::SceneObject> placeHolder_;
};

}  // namespace quarn
