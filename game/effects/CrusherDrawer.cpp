#include "game/effects/CrusherDrawer.hpp"

#include <cmath>

#include "engine/base/Mathx.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/FlashState.hpp"
#include "game/effects/ObjectLook.hpp"
#include "game/enemies/Thwomp.hpp"
#include "game/enemies/ThwompCube.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

namespace {
constexpr float kArmDepth = 0.4f;    // behind the tiles: the base and the blocks it passes cover its ends
constexpr float kHeadDepth = -0.3f;  // over the tiles it slams into
constexpr float kShiver = 0.05f;

// The turn that takes art drawn striking downward to strike along `d`, in degrees.
float RollOf(eng::Vec3 d) {
  if (d.Length() < 1e-4f) return 0;
  return (std::atan2(d.y, d.x) + eng::Mathx::Pi * 0.5f) * eng::Mathx::Rad2Deg;
}
}  // namespace

void CrusherDrawer::Prepare(const DrawContext& ctx) {
  if (bank_ == ctx.bank) return;
  bank_ = ctx.bank;
  arm_ = ctx.Find("ThwompArm");
  head_ = ctx.Find("ThwompHead");
}

void CrusherDrawer::Draw(const DrawContext& ctx, WorldObject& wo, const TileMap*, const ObjectLook& look) {
  auto* base = dynamic_cast<ThwompCube*>(&wo);
  if (!base) return;  // a head or a piece: drawn with its base
  Prepare(ctx);
  const eng::SceneObject& o = base->Owner();
  const eng::Vec3 p = o.GetTransform().Position();
  const eng::Vec3 dir = base->FiringDirection();
  const float roll = RollOf(dir);
  Paint paint;
  paint.rotation = roll;
  ApplyMaterial(ctx, o, paint);
  eng::Vec2 at{p.x, p.y};
  if (base->Trembling()) {
    // The warning: a fast shiver across its line and a red flush that grows until it lets go.
    const float s = std::sin(ctx.now * 70.0f);
    at += eng::Vec2{-dir.y, dir.x} * (kShiver * s);
    const float pulse = 0.5f + 0.5f * std::cos(ctx.now * 18.0f);
    paint.tint.g = paint.tint.b = uint8_t(120 + 50 * pulse);
    paint.flash = {uint8_t(40 + 30 * pulse), 0, 0, 255};
  }
  ctx.Sprite(look.base[0], at, {1, 1}, DrawLayer::Tiles, -0.05f, paint);
  const Thwomp* head = base->Head();
  if (!head || !head->Owner().ActiveInTree()) return;
  const eng::Vec3 h = head->Owner().GetTransform().Position();
  const eng::Vec2 tip{h.x, h.y};
  if ((tip - eng::Vec2{p.x, p.y}).Length() < 0.05f) return;  // at home, inside its base
  DrawArm(ctx, {p.x, p.y}, tip, roll);
  Paint face;
  face.rotation = roll;
  ApplyMaterial(ctx, head->Owner(), face);
  ctx.Sprite(head_, tip, {1, 1}, DrawLayer::Tiles, kHeadDepth, face);
}

// Segments one unit long laid back from the head toward the base; the last one tucks under the base.
void CrusherDrawer::DrawArm(const DrawContext& ctx, eng::Vec2 from, eng::Vec2 to, float roll) const {
  const eng::Vec2 span = to - from;
  const float length = span.Length();
  const eng::Vec2 step = span * (1.0f / length);
  Paint paint;
  paint.rotation = roll;
  for (float back = 0.5f; back < length + 0.5f; back += 1.0f)
    ctx.Sprite(arm_, to - step * back, {1, 1}, DrawLayer::Tiles, kArmDepth, paint);
}

}  // namespace quarn
