#include "game/effects/FinalDragonDrawer.hpp"

#include <algorithm>
#include <cmath>

#include "game/effects/DrawContext.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/enemies/FinalDragon.hpp"
#include "game/world/TileMap.hpp"

namespace quarn {

namespace {
constexpr float kHeadScale = 1.5f;
constexpr float kDepth = -0.55f;  // over its own cells and whatever stands in front of them
// Offsets from the dragon's place (the floor cell under its body), in units.
constexpr eng::Vec2 kBody{0.45f, 3.7f}, kBodyScale{1.15f, 1.6f};
constexpr eng::Vec2 kHead{0.2f, 7.6f}, kNeckBase{0.75f, 6.5f}, kWing{1.4f, 5.0f};
constexpr eng::Vec2 kBite{-1.6f, -5.0f};  // the head's reach down at her for a bite

float Bell(float t, float length) {
  return t < 0 || t > length ? 0.0f : std::sin(t / length * 3.14159f);
}
}  // namespace

void FinalDragonDrawer::Prepare(const DrawContext& ctx) {
  if (bank_ == ctx.bank) return;
  bank_ = ctx.bank;
  body_ = ctx.Find("FinalDragon.Body");
  neck_ = ctx.Find("Dragon.Neck");
  head_ = ctx.Find("Dragon.Head", 0);
  headShut_ = ctx.Find("Dragon.Head", 1);
  jaw_ = ctx.Find("Dragon.Jaw");
  wing_ = ctx.Find("Dragon.Wing");
}

void FinalDragonDrawer::Draw(const DrawContext& ctx, const TileMap& end) {
  // The end section shows the dragon of its tower (the other one is switched off): found once per section.
  if (section_ != end.Owner().InstanceId() || !dragon_ || !dragon_->Owner().ActiveInTree()) {
    section_ = end.Owner().InstanceId();
    dragon_ = end.Owner().GetInChildren<FinalDragon>(eng::IncludeInactive::No);
  }
  const FinalDragon* dragon = dragon_.Get();
  if (!dragon) return;
  Prepare(ctx);
  DrawDragon(ctx, *dragon);
}

eng::Vec2 FinalDragonDrawer::Lunge(const DrawContext& ctx, const FinalDragon& dragon, float& jaw) const {
  const float t = ctx.now - dragon.ClipStart();
  if (dragon.IsDead || t < 0 || t > 1.2f) return {};
  if (dragon.ClipBites()) {
    const float reach = Bell(t - 0.2f, 0.8f);
    jaw = 40 * Bell(t - 0.1f, 0.9f);
    return kBite * reach;
  }
  // A throw: it rears back until the throw, then snaps forward with its jaws open.
  const float event = FinalDragon::ThrowEventTime;
  jaw = 38 * Bell(t - event + 0.15f, 0.55f);
  if (t < event) return eng::Vec2{0.35f, 0.3f} * (t / event);
  return eng::Vec2{0.35f, 0.3f} * std::max(0.0f, 1 - (t - event) / 0.25f) +
         eng::Vec2{-0.3f, -0.1f} * Bell(t - event, 0.5f);
}

void FinalDragonDrawer::DrawDragon(const DrawContext& ctx, const FinalDragon& dragon) const {
  const eng::Vec3 o3 = dragon.Owner().GetTransform().Position();
  const eng::Vec2 o{o3.x, o3.y};
  Paint paint;
  const float hit = ctx.now - dragon.HitTime();
  if (hit >= 0 && hit < FlashSeconds) paint.flash = {200, 200, 200, 255};
  const eng::Vec2 recoil{0.25f * Bell(hit, FlashSeconds), 0};
  float jaw = 0;
  eng::Vec2 lunge = Lunge(ctx, dragon, jaw);
  // Dead, it slumps: the head sinks onto its chest and the body settles.
  const float dead =
      dragon.IsDead ? std::clamp((ctx.now - dragon.DeathTime()) / SlumpSeconds, 0.0f, 1.0f) : 0;
  if (dragon.IsDead) {
    lunge = eng::Vec2{0.3f, -2.6f} * dead;
    paint.tint = {uint8_t(255 - 70 * dead), uint8_t(255 - 70 * dead), uint8_t(255 - 55 * dead), 255};
  }
  const float breathe = dragon.IsDead ? 0.0f : 0.02f * std::sin(ctx.now * 2.2f);
  eng::Vec2 bodyScale = kBodyScale * (1 - 0.12f * dead);
  bodyScale.y += breathe;
  const float bounce = Bell(ctx.now - dragon.BounceTime(), BounceSeconds);
  bodyScale = {bodyScale.x * (1 + 0.07f * bounce), bodyScale.y * (1 - 0.05f * bounce)};
  const eng::Vec2 bodyAt = o + kBody + recoil + eng::Vec2{0, (bodyScale.y - kBodyScale.y) * 2.0f};
  Paint wing = paint;
  wing.flipX = true;
  wing.rotation = 25 + 6 * std::sin(ctx.now * 1.7f) - 30 * dead;
  ctx.Sprite(wing_, o + kWing + recoil, {kHeadScale, kHeadScale}, DrawLayer::Loose, kDepth + 0.1f, wing);
  ctx.Sprite(body_, bodyAt, bodyScale, DrawLayer::Loose, kDepth, paint);
  Paint face = paint;
  face.flipX = true;  // the parts face right; it looks left, at her
  const eng::Vec2 head = o + kHead + recoil + lunge;
  const eng::Vec2 base = o + kNeckBase + recoil;
  for (float f : {0.25f, 0.55f, 0.85f})
    ctx.Sprite(neck_, base + (head - base) * f, {kHeadScale, kHeadScale}, DrawLayer::Loose, kDepth - 0.05f,
               face);
  Paint jawPaint = face;
  jawPaint.rotation = jaw;
  const float r = jaw * 3.14159f / 180.0f;
  const eng::Vec2 hinge = head + eng::Vec2{0.12f, -0.22f} * kHeadScale;
  const eng::Vec2 tip = eng::Vec2{-std::cos(r), -std::sin(r)} * (0.36f * kHeadScale);
  ctx.Sprite(jaw_, hinge + tip, {kHeadScale, kHeadScale}, DrawLayer::Loose, kDepth - 0.1f, jawPaint);
  ctx.Sprite(dragon.IsDead ? headShut_ : head_, head, {kHeadScale, kHeadScale}, DrawLayer::Loose,
             kDepth - 0.15f, face);
}

}  // namespace quarn
