#pragma once
#include "game/world/CubeRandomizer.hpp"

namespace quarn {

// Gives the crusher block on the same object a random phase: a whole number of Beats of its period.
class ThwompRandomizer : public eng::ComponentOf<ThwompRandomizer, CubeRandomizer> {
 public:
  int Beats = 4;

  void Randomize(TileMap& section) override;
  static void Describe(eng::TypeBuilder<ThwompRandomizer>& t);
};

}  // namespace quarn
