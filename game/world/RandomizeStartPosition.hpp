#pragma once
#include <vector>

#include "game/world/Coord.hpp"
#include "game/world/CubeRandomizer.hpp"

namespace quarn {

// Moves the object to one of PossibleCoords or leaves it in its own cell, each equally likely.
class RandomizeStartPosition : public eng::ComponentOf<RandomizeStartPosition, CubeRandomizer> {
 public:
  std::vector<quarn::Coord> PossibleCoords;

  void Randomize(TileMap& section) override;
  static void Describe(eng::TypeBuilder<RandomizeStartPosition>& t);
};

}  // namespace quarn
