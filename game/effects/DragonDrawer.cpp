/*
 * Poses the dragon from the clock and the attack times it reports, keeping little state of its
 * own. Draw first makes sure the part sprites match the skin, then either draws the sleeping pose
 * or works out how far the beast is from its perch, with arrival and departure eased. DrawBody
 * hangs every part off the head position, and DrawBreath lays flames from the mouth. FollowFire
 * must run before the breath is decided, since it resets and extends the reach that decision
 * reads.
 */
#include "game/effects/DragonDrawer.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/Mathx.hpp"
#include "game/effects/DragonMesh.hpp"
#include "game/effects/DrawContext.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/enemies/Dragon.hpp"

namespace quarn {

namespace {
constexpr eng::Vec2 kAway{3.4f, 2.6f};  // outward and up: where it swoops in from and leaves to
constexpr float kJawOpen = 34;
constexpr float kDepth = -0.6f;  // in front of the creatures and loose objects of the row
constexpr std::string_view kDefaultMesh = "Dragon";

// Smoothstep: movement starts and stops gently, and input outside 0 to 1 is held at the ends. A
// quarter of the way gives 0.0625 * 2.5, about 0.16.
float Ease(float a) {
  a = std::clamp(a, 0.0f, 1.0f);
  return a * a * (3 - 2 * a);
}

eng::Vec2 Turned(eng::Vec2 v, float degrees) {
  const float r = degrees * eng::Mathx::Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// The dragon's skin (DragonMesh) names its parts' recipes and palette; without one, "Dragon" in the
// tower's palette.
void DragonDrawer::Prepare(const DrawContext& tower, const Dragon& dragon) {
  const DragonMesh* skin = dragon.Owner().Get<DragonMesh>();
  DrawContext ctx = tower;
  if (skin && skin->Bank() >= 0) ctx.bank = skin->Bank();
  const std::string_view mesh = skin && !skin->Mesh.empty() ? std::string_view(skin->Mesh) : kDefaultMesh;
  // The names are looked up again only when the palette bank or mesh changes, not on every draw.
  if (bank_ == ctx.bank && mesh_ == mesh) return;
  bank_ = ctx.bank;
  mesh_ = mesh;
  parts_.body = ctx.Find(mesh_ + ".Body");
  parts_.neck = ctx.Find(mesh_ + ".Neck");
  parts_.head = ctx.Find(mesh_ + ".Head", 0);
  parts_.headAsleep = ctx.Find(mesh_ + ".Head", 1);
  parts_.jaw = ctx.Find(mesh_ + ".Jaw");
  parts_.wing = ctx.Find(mesh_ + ".Wing");
  parts_.flame = ctx.Find(mesh_ + ".Flame");
}

// How far the fire of the landing under way has reached from the wall it perches on.
void DragonDrawer::FollowFire(const Dragon& dragon, eng::Vec2 perch) {
  // The start time identifies an attack, so a new one begins with no reach left over from the
  // last.
  if (attack_ != dragon.AttackStart()) {
    attack_ = dragon.AttackStart();
    reach_ = 0;
  }
  if (!dragon.Breathing()) return;
  const eng::ParticleEmitter* fire = dragon.FireEffect.Get();
  reach_ =
      std::max(reach_, fire ? std::abs(fire->Owner().GetTransform().Position().x - perch.x) : reach_ + 1);
}

void DragonDrawer::Draw(const DrawContext& ctx, const Dragon& dragon) {
  Prepare(ctx, dragon);
  const eng::Vec3 o = dragon.Owner().GetTransform().Position();
  if (!dragon.Awake()) {
    DrawAsleep(ctx, {o.x, o.y});
    return;
  }
  const float start = dragon.AttackStart();
  if (start < 0 || ctx.now < start) return;
  const eng::Vec2 perch{o.x, o.y};  // landing put it on the wall tile
  FollowFire(dragon, perch);
  const float dir = dragon.LastAttackDirection().x >= 0 ? 1.0f : -1.0f;
  const float t = ctx.now - start;
  float leave = start + Dragon::LaunchEventTime;
  // An end earlier than this start belongs to a previous attack and is ignored; otherwise giving
  // up early brings the departure forward.
  if (dragon.AttackEnd() >= start) leave = std::min(leave, dragon.AttackEnd());
  if (ctx.now >= leave + LeaveSeconds) return;
  const float arrive = Ease(t / Dragon::LandEventTime);
  const float depart = ctx.now > leave ? Ease((ctx.now - leave) / LeaveSeconds) : 0.0f;
  // This is 1 out of sight, 0 on the perch. Because departure starts from 0 and is added, an
  // attack given up in mid-landing turns away without a jump.
  const float away = (1 - arrive) + depart;
  // Facing right from a perch at (0, 5), the head comes in from (-2.95, 7.9) and settles at (0.45,
  // 5.3).
  const eng::Vec2 head = perch + eng::Vec2{0.45f * dir, 0.3f} + eng::Vec2{-kAway.x * dir, kAway.y} * away;
  const bool flying = arrive < 1 || depart > 0;
  const float wing = flying ? 28 * std::sin(ctx.now * 14) : 10 + 6 * std::sin(ctx.now * 3);
  const float breath = t - Dragon::AttackEventTime;
  const bool breathing = breath >= 0 && breath < BreathSeconds && reach_ > 0 && ctx.now < leave;
  DrawBody(ctx, head, dir, wing, breathing ? kJawOpen : 0.0f);
  // The reach is measured from the perch but the flames start about 1.26 ahead of it, so one unit
  // comes off. A reach below 1 leaves a negative length, and DrawBreath then draws nothing.
  if (breathing) DrawBreath(ctx, head + eng::Vec2{0.6f * dir, -0.2f} * Scale, dir, reach_ - 1.0f);
}

void DragonDrawer::DrawBody(const DrawContext& ctx, eng::Vec2 head, float dir, float wingTurn,
                            float jawOpen) const {
  constexpr float k = Scale;
  const eng::Vec2 size{k, k};
  Paint paint;
  paint.flipX = dir < 0;
  const eng::Vec2 body = head + eng::Vec2{-2.15f * dir, -0.6f} * k;
  Paint wing = paint;
  wing.rotation = wingTurn * dir;
  ctx.Sprite(parts_.wing, body + eng::Vec2{-0.25f * dir, 1.0f} * k, size, DrawLayer::Loose, kDepth, wing);
  // Smaller depths lie in front: wing, body, neck, jaw and head each step 0.05 nearer, so the head
  // covers the joints.
  ctx.Sprite(parts_.body, body, size, DrawLayer::Loose, kDepth - 0.05f, paint);
  const eng::Vec2 neckBase = body + eng::Vec2{0.8f * dir, 0.35f} * k;
  const eng::Vec2 nape = head + eng::Vec2{-0.4f * dir, -0.08f} * k;
  for (float f : {0.2f, 0.5f, 0.8f})
    ctx.Sprite(parts_.neck, neckBase + (nape - neckBase) * f, size, DrawLayer::Loose, kDepth - 0.1f, paint);
  const eng::Vec2 hinge = head + eng::Vec2{-0.08f * dir, -0.15f} * k;
  // Sprites are placed by their centre, so opening the jaw must also swing that centre about the
  // hinge. At 34 degrees it moves from (0.36, 0) to about (0.30, -0.20) before scaling; the side
  // is mirrored afterwards through `dir`.
  const eng::Vec2 reach = Turned({0.36f, 0}, -jawOpen) * k;
  Paint jaw = paint;
  jaw.rotation = -jawOpen * dir;
  ctx.Sprite(parts_.jaw, hinge + eng::Vec2{reach.x * dir, reach.y}, size, DrawLayer::Loose, kDepth - 0.15f,
             jaw);
  ctx.Sprite(parts_.head, head, size, DrawLayer::Loose, kDepth - 0.2f, paint);
}

// Flames every third of a unit from the mouth to where the fire reached, flickering and swelling.
void DragonDrawer::DrawBreath(const DrawContext& ctx, eng::Vec2 mouth, float dir, float reach) const {
  Paint paint;
  paint.flipX = dir < 0;
  int i = 0;
  for (float d = 0; d <= reach; d += 0.3f, ++i) {
    const float flicker = 0.85f + 0.15f * std::sin(ctx.now * 31 + float(i) * 1.7f);
    // Flames swell with distance from 0.75 and stop growing at 1.1, reached 1.75 units from the
    // mouth; the flicker then shrinks them by up to 30%.
    const float grow = std::min(1.1f, 0.75f + d * 0.2f) * flicker;
    const eng::Vec2 at = mouth + eng::Vec2{d * dir, 0.06f * std::sin(ctx.now * 23 + float(i))};
    ctx.Sprite(parts_.flame, at, {grow, grow}, DrawLayer::Particles, 0.5f, paint);
  }
}

void DragonDrawer::DrawAsleep(const DrawContext& ctx, eng::Vec2 origin) const {
  // Curled on the ledge outside the top of the left wall, facing the tower, breathing slowly.
  Paint paint;
  // Height varies by 3% either way, on the body and wing only; the sleeping pose does not use the
  // enlarging Scale.
  const float breathe = 1 + 0.03f * std::sin(ctx.now * 2.1f);
  const eng::Vec2 head = origin + eng::Vec2{-0.75f, -1.55f};
  const eng::Vec2 body = head + eng::Vec2{-1.9f, 0.2f};
  Paint wing = paint;
  wing.rotation = -18;
  ctx.Sprite(parts_.wing, body + eng::Vec2{-0.2f, 0.55f}, {0.9f, 0.7f * breathe}, DrawLayer::Loose, kDepth,
             wing);
  ctx.Sprite(parts_.body, body, {1, breathe}, DrawLayer::Loose, kDepth - 0.05f, paint);
  ctx.Sprite(parts_.neck, body + eng::Vec2{1.0f, 0.1f}, {1, 1}, DrawLayer::Loose, kDepth - 0.1f, paint);
  ctx.Sprite(parts_.jaw, head + eng::Vec2{0.28f, -0.15f}, {1, 1}, DrawLayer::Loose, kDepth - 0.15f, paint);
  ctx.Sprite(parts_.headAsleep, head, {1, 1}, DrawLayer::Loose, kDepth - 0.2f, paint);
}

}  // namespace quarn
