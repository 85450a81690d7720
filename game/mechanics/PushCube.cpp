/*
 * Slides a block sideways and passes blows on to what it meets. OnHit remembers the pusher and
 * starts the Walker, OnMoveTo strikes obstacles met on the way and OnGrounded those underneath.
 * RedirectCoins links these steps: Striker credits the blows to the pusher and IncrementCoins
 * forwards the coins.
 */
#include "game/mechanics/PushCube.hpp"

#include "engine/audio/SoundSource.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Coin.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {
void Play(const eng::Ref<eng::SoundSource>& s) {
  if (eng::SoundSource* source = s.Get()) source->Play();
}
}  // namespace

bool PushCube::ShouldHit(WorldObject* wo) {
  if (!wo) return false;
  return Movable::IsEnemy(wo) || wo->Owner().Get<Coin>() || dynamic_cast<PushCube*>(wo) ||
         dynamic_cast<Digger*>(wo);
}

WorldObject* PushCube::Striker() {
  WorldObject* pusher = RedirectCoins.Get();
  return pusher ? pusher : this;
}

void PushCube::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) {
  // Only a blow with a sideways part pushes; a vertical one is left to the base class.
  if (direction.x == 0) {
    WorldObject::OnHit(direction, hitter, medium);
    return;
  }
  // Set before the blow below, because Striker and IncrementCoins read it while the neighbour is
  // being hit.
  RedirectCoins = hitter;
  World& world = World::Instance();
  if (WorldObject* wo = world.GetTile(world.NormalizeCoord(Coord + quarn::Coord(direction)))) {
    // The blow may destroy the neighbour, so it is looked up again through the reference; null
    // then counts as a cleared way.
    eng::Ref<WorldObject> ref = wo;
    if (ShouldHit(wo)) wo->OnHit(direction, Striker(), this);
    WorldObject* after = ref.Get();
    if (after && !after->Broken()) {
      // Pushed against something that stays: the block itself gives.
      WorldObject::OnHit(direction, hitter, medium);
      return;
    }
  }
  if (quarn::Walker* w = Walker.Get()) w->Move(direction);
  Play(HitAudio);
}

bool PushCube::OnMoveTo(eng::Vec3 direction, WorldObject* wo) {
  eng::Ref<WorldObject> ref = wo;
  if (ShouldHit(wo)) wo->OnHit(direction, Striker(), this);
  WorldObject* after = ref.Get();
  if (!after || after->Broken()) {
    if (quarn::Walker* w = Walker.Get()) w->Move(direction);
  } else {
    Play(StopAudio);
  }
  // The answer is no even when the obstacle is gone; the direction given to the Walker again keeps
  // the push alive.
  return false;
}

void PushCube::OnGrounded() {
  World& world = World::Instance();
  WorldObject* wo = world.GetTile(world.NormalizeCoord(Coord + quarn::Coord::Down));
  if (ShouldHit(wo)) wo->OnHit({0, -1, 0}, Striker(), this);
}

void PushCube::IncrementCoins(WorldObject* source, int coins) {
  // Coins of what it kills go to the pusher (through her combo); unpushed, they are lost.
  if (WorldObject* pusher = RedirectCoins.Get()) pusher->IncrementCoins(source, coins);
}

void PushCube::Disarm() {
  if (quarn::Breakable* b = Breakable.Get()) b->Break({0, 1, 0}, nullptr);
}

void PushCube::Describe(eng::TypeBuilder<PushCube>& t) {
  t.Name("PushCube").Base<WorldObject>();
  t.Field("HitAudio", &PushCube::HitAudio);
  t.Field("StopAudio", &PushCube::StopAudio);
  t.Runtime("RedirectCoins", &PushCube::RedirectCoins);
}

}  // namespace quarn
