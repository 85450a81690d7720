/*
 * Paints a creature as one body sprite over up to eight swaying leg sprites. Draw gathers a
 * position and a Paint, lets Mood alter both for enemies, then adds roll and material before
 * drawing. The legs share the altered position and the roll but start from a Paint of their own,
 * so mood tint does not reach them.
 */
#include "game/effects/CreatureDrawer.hpp"

#include <cmath>

#include "engine/base/Mathx.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/FlashState.hpp"
#include "game/effects/ObjectLook.hpp"
#include "game/effects/Roll.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/enemies/EnemyFollow.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

bool CreatureDrawer::FacesLeft(const eng::SceneObject& o) {
  const Movable* m = o.Get<Movable>();
  // Speeds within 0.01 of zero do not count as a heading; the stored direction decides then, so a
  // creature at rest does not flicker between sides.
  if (m && m->Velocity.x < -0.01f) return true;
  if (m && m->Velocity.x > 0.01f) return false;
  if (m) return m->Direction.x < 0;
  // A perched creature turned about the vertical axis looks the other way.
  return (o.GetTransform().Rotation() * eng::Vec3{1, 0, 0}).x < -0.5f;
}

void CreatureDrawer::Mood(const Enemy& enemy, bool facesLeft, float now, eng::Vec2& at, eng::Rgba& tint) {
  // Sleep is tested first and returns, so a sleeping follower never shows the attack flush.
  if (const auto* follower = dynamic_cast<const EnemyFollow*>(&enemy); follower && follower->Asleep()) {
    tint = {150, 150, 190, 255};
    at.y += 0.025f * std::sin(now * 2.0f);
    return;
  }
  if (!enemy.Attacking()) return;
  const float pulse = 0.5f + 0.5f * std::sin(now * 30.0f);
  // Green and blue swing between 110 and 180 while red is left alone, which reads as a red flush.
  tint.g = tint.b = uint8_t(110 + 70 * pulse);
  at.x += (facesLeft ? -1.0f : 1.0f) * 0.06f * pulse;
}

void CreatureDrawer::Draw(const DrawContext& ctx, WorldObject& wo, const TileMap*, const ObjectLook& look) {
  const eng::SceneObject& o = wo.Owner();
  const eng::Vec3 p = o.GetTransform().Position();
  const eng::Vec3 s = o.GetTransform().LossyScale();
  const eng::Vec2 scale{std::abs(s.x), std::abs(s.y)};
  eng::Vec2 at{p.x, p.y};
  Paint paint;
  paint.flipX = FacesLeft(o);
  // Mood assigns the tint instead of multiplying it, so it has to run before the material is
  // applied.
  if (const auto* enemy = dynamic_cast<const Enemy*>(&wo)) Mood(*enemy, paint.flipX, ctx.now, at, paint.tint);
  paint.rotation = Roll(o);
  ApplyMaterial(ctx, o, paint);
  constexpr float depth = -0.5f;
  if (look.leg >= 0) DrawLegs(ctx, look, at, scale, paint.rotation, depth + 0.05f, o.InstanceId());
  ctx.Sprite(look.base[0], at, scale, DrawLayer::Loose, depth, paint);
}

// Four legs a side, each swaying on a sine with its own phase; the whole set turns with the body.
void CreatureDrawer::DrawLegs(const DrawContext& ctx, const ObjectLook& look, eng::Vec2 at, eng::Vec2 scale,
                              float roll, float depth, uint32_t seed) {
  // The id shifts the clock by 0 to 9.6 seconds, so neighbours do not step together: id 100 leaves
  // 3, hence 0.3 seconds.
  const float t = ctx.now + float(seed % 97u) * 0.1f;
  const float c = std::cos(roll * eng::Mathx::Deg2Rad), s = std::sin(roll * eng::Mathx::Deg2Rad);
  for (int i = 0; i < 4; ++i)
    for (int side = -1; side <= 1; side += 2) {
      const eng::Vec2 hip{0.05f * float(side) * scale.x, (0.03f - 0.035f * float(i)) * scale.y};
      const eng::Vec2 turned{hip.x * c - hip.y * s, hip.x * s + hip.y * c};
      const float sway = 12.0f * std::sin(t * 9.0f + float(i) * 1.6f + (side < 0 ? 3.1416f : 0.0f));
      Paint leg;
      // Rest angles fan out as 35, 13, -9 and -31 degrees and mirror with the side; roll is added
      // after mirroring because it turns both sides the same way.
      leg.rotation = (35.0f - 22.0f * float(i) + sway) * float(side) + roll;
      leg.flipX = side < 0;
      ctx.Sprite(look.leg, at + turned, scale, DrawLayer::Loose, depth, leg);
    }
}

}  // namespace quarn
