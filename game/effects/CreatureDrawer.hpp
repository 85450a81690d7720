#pragma once
#include "engine/base/Vec.hpp"
#include "engine/render/Rgba.hpp"
#include "game/effects/IObjectDrawer.hpp"

namespace eng {
class SceneObject;
}

namespace quarn {

class Enemy;

// Creatures: drawn facing their heading, with procedural legs when their art has one. Asleep they are
// dim and breathe slowly; winding up an attack they flush red and shiver the way they face; a blow that
// knocks one back flashes it in its breakable's ramp colour.
class CreatureDrawer final : public IObjectDrawer {
 public:
  void Draw(const DrawContext& ctx, WorldObject& wo, const TileMap* map, const ObjectLook& look) override;

 private:
  static bool FacesLeft(const eng::SceneObject& o);
  static void Mood(const Enemy& enemy, bool facesLeft, float now, eng::Vec2& at, eng::Rgba& tint);
  static void DrawLegs(const DrawContext& ctx, const ObjectLook& look, eng::Vec2 at, eng::Vec2 scale,
                       float roll, float depth, uint32_t seed);
};

}  // namespace quarn
