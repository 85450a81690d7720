/*
 * Draws a loose object as one sprite, the first base variant of its look. Coins also bob and
 * flicker, worked out from the context's time and a hash of their cell, so no state is kept
 * between frames.
 */
#include "game/effects/LooseDrawer.hpp"

#include <cmath>

#include "game/effects/CellHash.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/FlashState.hpp"
#include "game/effects/ObjectLook.hpp"
#include "game/effects/Roll.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

void LooseDrawer::Draw(const DrawContext& ctx, WorldObject& wo, const TileMap*, const ObjectLook& look) {
  const eng::SceneObject& o = wo.Owner();
  const eng::Vec3 p = o.GetTransform().Position();
  const eng::Vec3 s = o.GetTransform().LossyScale();
  eng::Vec2 at{p.x, p.y};
  Paint paint;
  if (wo.WorldObjectType == WorldObjectType::Coin) {
    // The remainder is 0 to 627, so the phase runs from 0 to 6.27, about one full turn in radians.
    const float phase = float(CellHash(wo.Coord.Section, wo.Coord.x, wo.Coord.y, 3) % 628u) / 100.0f;
    at.y += 0.05f * std::sin(ctx.now * 2.5f + phase);
    // The alpha swings between 215 and 255, so it cannot overflow the byte.
    paint.tint.a = uint8_t(215 + 40 * (0.5f + 0.5f * std::sin(ctx.now * 11.0f + phase * 3)));
  }
  paint.rotation = Roll(o);
  ApplyMaterial(ctx, o, paint);
  ctx.Sprite(look.base[0], at, {std::abs(s.x), std::abs(s.y)}, DrawLayer::Loose, 0.0f, paint);
}

}  // namespace quarn
