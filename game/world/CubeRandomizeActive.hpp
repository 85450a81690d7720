#pragma once
#include "game/world/CubeRandomizer.hpp"

namespace quarn {

// Random presence: the tile stays with probability Likelihood, else it leaves the section.
class CubeRandomizeActive : public eng::ComponentOf<CubeRandomizeActive, CubeRandomizer> {
 public:
  float Likelihood = 0.5f;

  void Randomize(TileMap& section) override;
  static void Describe(eng::TypeBuilder<CubeRandomizeActive>& t);
};

}  // namespace quarn
