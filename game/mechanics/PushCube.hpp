#pragma once
#include "engine/object/Ref.hpp"
#include "game/world/WorldObject.hpp"

namespace eng {
class SoundSource;
}

namespace quarn {

// A block the heroine shoves sideways: it slides until something stops it, striking enemies, coins,
// other push cubes and the heroine on its way and under it when it drops. What it kills pays the one
// who pushed it.
class PushCube : public eng::ComponentOf<PushCube, WorldObject> {
 public:
  eng::Ref<WorldObject> RedirectCoins;
  eng::Ref<eng::SoundSource> HitAudio;
  eng::Ref<eng::SoundSource> StopAudio;

  static bool ShouldHit(WorldObject* wo);

  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;
  bool OnMoveTo(eng::Vec3 direction, WorldObject* wo) override;
  void OnGrounded() override;
  void IncrementCoins(WorldObject* source, int coins) override;
  void Disarm() override;

  static void Describe(eng::TypeBuilder<PushCube>& t);

 private:
  // Who its blows count for: the pusher, or the cube itself.
  WorldObject* Striker();
};

}  // namespace quarn
