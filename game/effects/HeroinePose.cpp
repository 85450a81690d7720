/*
 * Computes where each piece of the doll goes from one Input, keeping no state between calls. Solve
 * works throughout as if she faced right, with y up and positive angles turning counter-clockwise:
 * legs and body first, then the hammer, whose angle leads the front arm and so the hand that holds
 * it. Recoil, the foot offset and mirroring come last, over all pieces.
 */
#include "game/effects/HeroinePose.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathx.hpp"
#include "engine/input/Input.hpp"

namespace quarn {

namespace {
constexpr float kRestHammer = -35, kRestArm = 30;
constexpr float kRecover = 0.12f;  // seconds from the end of a blow back to rest
constexpr float kFeet = -0.08f;    // lowers the figure so her soles rest on the cell's floor

eng::Vec2 Turn(eng::Vec2 v, float degrees) {
  const float c = std::cos(degrees * eng::Mathx::Deg2Rad), s = std::sin(degrees * eng::Mathx::Deg2Rad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Target(HeroinePose::Blow blow) {
  switch (blow) {
    case HeroinePose::Blow::Side:
      return -100;
    case HeroinePose::Blow::Down:
      return -165;
    case HeroinePose::Blow::Up:
      return 5;
    case HeroinePose::Blow::None:
      break;
  }
  return kRestHammer;
}
}  // namespace

// Winds up, strikes, then returns to rest. With a delay of 0.2 s a side blow goes from -35 to 70
// degrees by 0.07 s, reaches -100 at 0.2 s and is back at -35 at 0.32 s.
float HeroinePose::HammerAngle(Blow blow, float t, float hitDelay) {
  if (blow == Blow::None) return kRestHammer;
  // The lower bound keeps both phase lengths above zero, as they are divided by below.
  const float delay = std::max(hitDelay, 0.05f);
  const float windUp = 0.35f * delay;
  const float back = blow == Blow::Up ? -40.0f : 70.0f;  // anticipation: away from the strike
  if (t < windUp) return eng::Mathx::Lerp(kRestHammer, back, t / windUp);
  if (t < delay) {
    const float u = (t - windUp) / (delay - windUp);
    // Smoothstep: the swing starts and ends gently and is halfway at u = 0.5.
    return eng::Mathx::Lerp(back, Target(blow), u * u * (3 - 2 * u));
  }
  return eng::Mathx::Lerp(Target(blow), kRestHammer, (t - delay) / kRecover);
}

std::array<HeroinePose::Placement, HeroinePose::Count> HeroinePose::Solve(const Input& in) {
  std::array<Placement, Count> p{};
  const float breathe = 0.008f * std::sin(in.time * 3.0f);
  const float cycle = in.time * (8.0f + 2.0f * std::min(in.speed, 5.0f));
  // The absolute sine gives two bobs per stride, one for each step; the height is full from speed
  // 3.5 on.
  const float bob = in.moving ? 0.025f * std::abs(std::sin(cycle)) * std::min(1.0f, 0.3f + in.speed / 5) : 0;
  const float lift = breathe + bob;

  const float legSwing = in.moving && !in.falling ? 28.0f * std::sin(cycle) : (in.falling ? 12.0f : 0.0f);
  const eng::Vec2 hip{0, -0.22f};
  auto leg = [&](Piece piece, float side, float angle, float depth) {
    const eng::Vec2 h = hip + eng::Vec2{0.055f * side, lift};
    p[piece] = {h + Turn({0, -0.08f}, angle), angle, true, depth};
  };
  // Opposite angles make the legs scissor. Larger depth draws first, so the back leg lies behind
  // the front one.
  leg(BackLeg, -1, -legSwing, 0.6f);
  leg(FrontLeg, 1, legSwing, 0.55f);

  const float flutter = in.falling ? 6.0f * std::sin(in.time * 28.0f) : 0.0f;
  p[Dress] = {{0, -0.1f + lift}, flutter, true, 0.4f};
  p[Hair] = {{-0.01f, 0.2f + lift * 1.2f}, in.falling ? 4.0f * std::sin(in.time * 20.0f) : 0.0f, true, 0.35f};
  p[Head] = {{0.02f, 0.18f + lift * 1.2f}, 0, true, 0.3f};
  p[Crown] = {{0.0f, 0.36f + lift * 1.2f}, 0, true, 0.25f};

  // At rest, -35 puts the front arm at 30 degrees; at the end of a side blow, -100 puts it at
  // 78.75.
  float hammer = HammerAngle(in.blow, in.blowTime, in.hitDelay);
  float backArm = in.moving ? -20.0f * std::sin(cycle) : -10.0f;
  if (in.falling) {
    backArm = 160 + 8 * std::sin(in.time * 18.0f);
    if (in.blow == Blow::None) hammer = 10;
  }
  // The front arm follows the hammer: the hand points where the handle's butt is.
  float frontArm = std::clamp(kRestArm + (kRestHammer - hammer) * 0.75f, -10.0f, 175.0f);
  if (in.falling && in.blow == Blow::None) frontArm = 165;
  const eng::Vec2 shoulder{0.0f, 0.03f + lift};
  p[BackArm] = {shoulder + eng::Vec2{-0.04f, 0} + Turn({0, -0.07f}, backArm), backArm, true, 0.5f};
  p[FrontArm] = {shoulder + eng::Vec2{0.03f, 0} + Turn({0, -0.07f}, frontArm), frontArm, true, 0.2f};
  // The same shoulder point and angle as the front arm, only further along it, so the hammer stays
  // in the hand.
  const eng::Vec2 hand = shoulder + eng::Vec2{0.03f, 0} + Turn({0, -0.15f}, frontArm);
  p[Hammer] = {hand + Turn({0, 0.17f}, hammer), hammer, true, 0.1f};
  p[Parachute] = {{0, 0.62f}, 0, in.parachute > 0, 0.7f};
  p[Boots] = {{0, -0.36f}, 0, in.hammerfall, 0.65f};

  // A blow on something that does not break throws her back a little, away from it.
  if (in.wallHit && in.blow != Blow::None && in.blowTime >= in.hitDelay) {
    // Full at the landing and gone 0.12 s later. It is applied before mirroring, so it also points
    // away from the wall when she faces left.
    const float k = std::max(0.0f, 1.0f - (in.blowTime - in.hitDelay) / kRecover);
    const eng::Vec2 back = in.blow == Blow::Side   ? eng::Vec2{-0.06f, 0}
                           : in.blow == Blow::Down ? eng::Vec2{0, 0.05f}
                                                   : eng::Vec2{0, -0.05f};
    for (Placement& q : p) q.offset += back * k;
  }

  for (Placement& q : p) {
    q.offset.y += kFeet;
    if (in.facingLeft) {
      // Position and turn are both negated; the caller mirrors the sprite images themselves.
      q.offset.x = -q.offset.x;
      q.rotation = -q.rotation;
    }
  }
  return p;
}

}  // namespace quarn
