#pragma once
#include "game/world/CubeRandomizer.hpp"

namespace quarn {

// Keeps its object only where the cell directly below holds a tile that cannot break: it switches the
// object off elsewhere and never switches it on.
class ActiveOnlyOnUnbreakable : public eng::ComponentOf<ActiveOnlyOnUnbreakable, CubeRandomizer> {
 public:
  void Randomize(TileMap& section) override;
  static void Describe(eng::TypeBuilder<ActiveOnlyOnUnbreakable>& t);
};

}  // namespace quarn
