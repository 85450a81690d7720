#pragma once
#include <vector>

#include "engine/object/Ref.hpp"
#include "game/world/Coord.hpp"

namespace eng {
class Random;
}

namespace quarn {

class TileMap;
class World;
class WorldObject;

// Scatters the fireflies of a level just built over the free interior cells of its sections until the
// level's budget is met. A row list is picked first and a cell second, so coins spread over rows rather
// than crowding into the widest ones.
class CoinSpawner {
 public:
  static constexpr int MaxAttempts = 100;
  static constexpr const char* CoinKey = "CoinCube";

  // Returns the part of the budget that could not be placed (0 when it was met).
  static int SpawnCoins(World& world, const std::vector<eng::Ref<TileMap>>& sections, eng::Random& random,
                        int budget);

  // The free cells of the sections that may take a coin, one list per row that has any. A row holding an
  // arrow source or a crusher block between its walls gives none.
  static std::vector<std::vector<Coord>> CandidateRows(World& world,
                                                       const std::vector<eng::Ref<TileMap>>& sections);

  // The cell (empty or breakable) sits between two neighbours that are unbreakable or coins.
  // Whether a moving block next to the cell, above or below, swings through it.
  static bool InMovingBlockWay(const World& world, Coord c);
  static bool UnbreakableSides(const World& world, Coord c);
  static bool IsUnbreakableOrCoin(const WorldObject* tile);

 private:
  static bool TakesCoins(const TileMap& map);
  static void RowCandidates(World& world, const TileMap& map, int row, std::vector<Coord>& out);
};

}  // namespace quarn
