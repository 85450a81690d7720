#pragma once
#include <vector>

#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/Coord.hpp"
#include "game/world/CubeRandomizer.hpp"

namespace quarn {

// Drops Count creatures, each of a random template of Enemies, into random free cells of Positions.
class RandomizeEnemies : public eng::ComponentOf<RandomizeEnemies, CubeRandomizer> {
 public:
  std::vector<eng::Ref<eng::SceneObject>> Enemies;
  std::vector<quarn::Coord> Positions;
  int Count = 0;

  void Randomize(TileMap& section) override;
  static void Describe(eng::TypeBuilder<RandomizeEnemies>& t);
};

}  // namespace quarn
