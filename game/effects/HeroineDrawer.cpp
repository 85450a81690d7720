/*
 * Turns a heroine's game state into a stack of sprites for one camera. DrawObject gathers the
 * input through Pose, which reads the animator, the movement and a small memory of where she
 * faced; HeroinePose::Solve then places the pieces, and each visible one is drawn with a shared
 * paint and its own rotation. Sprite ids and animator state data are cached across frames, so the
 * string lookups and pose data reads are not repeated for each draw.
 */
#include "game/effects/HeroineDrawer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimGraph.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/base/Log.hpp"
#include "engine/input/Input.hpp"
#include "game/effects/DrawContext.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/FlashState.hpp"
#include "game/effects/HeroineDoll.hpp"
#include "game/effects/HeroineLook.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

namespace {
constexpr float kSquashTime = 0.1f;
}

HeroineDrawer::HeroineDrawer() {
  sprites_.reserve(16);
  key_.reserve(32);
}

// The map and the object's look play no part, so a heroine inside a section and one outside it are
// drawn the same way.
void HeroineDrawer::Draw(const DrawContext& ctx, WorldObject& wo, const TileMap*, const ObjectLook&) {
  DrawObject(ctx, wo.Owner());
}

// Finds the sprite ids for a character and hair once and keeps them. The returned reference stays
// valid as the map grows, since an unordered_map does not move its elements.
const HeroineDrawer::Sprites& HeroineDrawer::SpritesOf(const DrawContext& ctx, const std::string& character,
                                                       int hair) {
  key_ = character;
  // The key is the name plus one digit, so Ivy with hair 2 is "Ivy2". Hair 7 gets its own key but
  // shows variant 5, the highest the search below allows.
  key_ += char('0' + std::clamp(hair, 0, 9));
  if (auto it = sprites_.find(key_); it != sprites_.end()) return it->second;
  const std::string head = Doll + ".Head";
  // The head stands for the whole swatch: if it is not found in the character's colours, all the
  // pieces use the default character's. The result is cached, so the warning comes once per key.
  const std::string& swatch = ctx.art->Find(head, 0, 0, character) >= 0 ? character : DefaultCharacter;
  if (swatch != character)
    eng::Log::Warning("No art swatch for the character \"" + character + "\"; drawing " + DefaultCharacter);
  Sprites d;
  auto find = [&](const char* piece, int variant) { return ctx.art->Find(Doll + piece, variant, 0, swatch); };
  using P = HeroinePose;
  d.sprite[P::Parachute] = find(".Parachute", 0);
  d.sprite[P::Boots] = find(".Boots", 0);
  d.sprite[P::BackLeg] = d.sprite[P::FrontLeg] = find(".Leg", 0);
  d.sprite[P::BackArm] = d.sprite[P::FrontArm] = find(".Arm", 0);
  d.sprite[P::Dress] = find(".Dress", 0);
  d.sprite[P::Hair] = find(".Hair", std::clamp(hair, 0, 5));
  d.sprite[P::Head] = find(".Head", 0);
  d.sprite[P::Crown] = find(".Crown", 0);
  d.sprite[P::Hammer] = find(".Hammer", 0);
  return sprites_.emplace(key_, d).first->second;
}

// A state's pose data read once: "hammer" names the blow's way, a "recoil" body bounces off a wall.
const HeroineDrawer::StateLook& HeroineDrawer::LookOf(const eng::AnimState* state) {
  // States are matched by address, so a state must outlive its entry. A null state is cached as
  // well, as a look without a blow.
  for (size_t i = 0; i < stateCount_; ++i)
    if (states_[i].state == state) return states_[i];
  StateLook look;
  look.state = state;
  if (state && state->Pose.is_object()) {
    const std::string body = state->Pose.value("body", std::string());
    const std::string hammer = state->Pose.value("hammer", std::string());
    if (body == "swing" || body == "recoil") {
      look.wallHit = body == "recoil";
      look.blow = hammer == "up"     ? HeroinePose::Blow::Up
                  : hammer == "down" ? HeroinePose::Blow::Down
                                     : HeroinePose::Blow::Side;
      look.side = hammer == "left" ? -1 : hammer == "right" ? 1 : 0;
    }
  }
  if (stateCount_ == states_.size()) stateCount_ = 0;  // more states than any graph has: start over
  states_[stateCount_] = look;
  return states_[stateCount_++];
}

// Gives each heroine a slot by instance id, where id 0 marks a free one. A new slot starts at her
// present x, so she shows no movement at first and faces right. When all four are taken, a
// newcomer takes over the first.
HeroineDrawer::Memory& HeroineDrawer::MemoryOf(const eng::SceneObject& o) {
  const uint32_t id = o.InstanceId();
  for (Memory& m : memories_)
    if (m.id == id) return m;
  for (Memory& m : memories_)
    if (m.id == 0) {
      m.id = id;
      m.lastX = o.GetTransform().Position().x;
      return m;
    }
  memories_[0] = Memory{id, false, o.GetTransform().Position().x};
  return memories_[0];
}

void HeroineDrawer::Pose(const eng::SceneObject& o, const Digger* d, eng::Animator* anim, float now,
                         HeroinePose::Input& in) {
  Memory& m = MemoryOf(o);
  const float x = o.GetTransform().Position().x;
  // Steps of 0.001 or less keep the old facing, so she does not turn while standing still. Drawing
  // her again at the same place, as for a second camera, changes nothing either.
  if (std::abs(x - m.lastX) > 0.001f) m.facingLeft = x < m.lastX;
  m.lastX = x;
  if (anim && anim->Enabled()) {
    const StateLook& look = LookOf(anim->CurrentState());
    if (look.blow != HeroinePose::Blow::None) {
      in.blow = look.blow;
      in.wallHit = look.wallHit;
      // Share of the state times its length gives seconds: half of a 0.4 s state is 0.2 s, the
      // moment of landing under the fallback delay below.
      in.blowTime = anim->NormalizedTime() * (look.state ? look.state->Duration : 0.0f);
      // Comes after the movement check so that a sideways blow decides the facing; it is kept in
      // memory and lasts after the blow.
      if (look.side != 0) m.facingLeft = look.side < 0;
    }
    in.moving = anim->GetBool(moving_);
    in.falling = anim->GetBool(falling_);
    in.parachute = anim->GetFloat(parachute_);
    in.hammerfall = anim->GetBool(hammerfall_);
  }
  if (const Movable* mv = o.Get<Movable>()) {
    in.speed = std::sqrt(mv->Velocity.x * mv->Velocity.x + mv->Velocity.y * mv->Velocity.y);
    // Only sideways speed counts as moving, though vertical speed does raise in.speed.
    in.moving = in.moving || std::abs(mv->Velocity.x) > 0.05f;
  }
  in.time = now;
  in.facingLeft = m.facingLeft;
  in.hitDelay = d ? d->HitDelay : 0.2f;
}

void HeroineDrawer::DrawObject(const DrawContext& ctx, const eng::SceneObject& o) {
  const eng::Vec3 p = o.GetTransform().Position();
  if (!ctx.Sees({p.x, p.y})) return;
  const Digger* d = o.Get<Digger>();
  eng::Animator* anim = o.GetInChildren<eng::Animator>(eng::IncludeInactive::No);
  HeroinePose::Input in;
  Pose(o, d, anim, ctx.now, in);
  const HeroineLook* look = o.Get<HeroineLook>();
  const Sprites& doll = SpritesOf(ctx, look ? look->Character : DefaultCharacter, look ? look->HairStyle : 0);
  const auto pose = HeroinePose::Solve(in);
  const eng::Vec3 sc = o.GetTransform().LossyScale();
  // The sign of the scale is dropped, because the mirroring comes from facingLeft alone.
  eng::Vec2 scale{std::abs(sc.x), std::abs(sc.y)};
  if (const HeroineDoll* dollState = o.Get<HeroineDoll>()) {
    const float since = ctx.now - dollState->LastImpact();
    if (since >= 0 && since < kSquashTime) {
      // Fades from 1 to 0 over kSquashTime: 0.05 s after the impact it is 0.5, making her 4% wider
      // and 4% lower. The piece offsets use the same scale, so the doll squashes as one body.
      const float squash = 1 - since / kSquashTime;
      scale = {scale.x * (1 + 0.08f * squash), scale.y * (1 - 0.08f * squash)};
    }
  }
  Paint base;
  base.flipX = in.facingLeft;
  ApplyMaterial(ctx, o, base);
  for (int i = 0; i < HeroinePose::Count; ++i) {
    const HeroinePose::Placement& q = pose[size_t(i)];
    // A piece without art has id -1 and is left out; the rest of the doll is still drawn.
    if (!q.visible || doll.sprite[size_t(i)] < 0) continue;
    if (i == HeroinePose::Crown && look && !look->Crown) continue;
    const eng::Vec2 at{p.x + q.offset.x * scale.x, p.y + q.offset.y * scale.y};
    Paint paint = base;
    paint.rotation = q.rotation;
    ctx.Sprite(doll.sprite[size_t(i)], at, scale, DrawLayer::Heroine, q.depth, paint);
  }
}

}  // namespace quarn
