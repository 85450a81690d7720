#pragma once
#include "engine/base/Vec.hpp"
#include "engine/render/Rgba.hpp"
#include "game/effects/IObjectDrawer.hpp"

namespace quarn {

// Hermetic tiles: a seeded base variant, then the material dressing of its TileParts record: an edge
// strip on each side whose neighbour is another material, mortar where it matches, and ornaments on
// sides that were open when the tile was first dressed. A tile in its break flash is drawn in the
// flash colour over its own.
class TileDrawer final : public IObjectDrawer {
 public:
  void Draw(const DrawContext& ctx, WorldObject& wo, const TileMap* map, const ObjectLook& look) override {
    DrawShifted(ctx, wo, map, look, {}, {255, 255, 255, 255});
  }
  // The same, moved off its place and tinted (a cube that bumps and flushes).
  void DrawShifted(const DrawContext& ctx, const WorldObject& wo, const TileMap* map, const ObjectLook& look,
                   eng::Vec2 offset, eng::Rgba tint);

 private:
  static bool SameMaterial(const WorldObject& a, const WorldObject* b, const TileMap* map);
};

}  // namespace quarn
