#pragma once
#include "game/effects/IObjectDrawer.hpp"

namespace quarn {

// Loose objects smaller than a cell (fireflies, fireballs, carts, items): their sprite at their place,
// turned as they are turned. Fireflies bob and flicker, each on its own phase.
class LooseDrawer final : public IObjectDrawer {
 public:
  void Draw(const DrawContext& ctx, WorldObject& wo, const TileMap* map, const ObjectLook& look) override;
};

}  // namespace quarn
