#pragma once
#include "engine/base/Vec.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "game/mechanics/DiggerSound.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

// A ball the final dragon lobs at the heroine: it travels evenly sideways over TravelTime and drops
// slowly first, then fast, striking what it reaches. A blow from below puts it out; any other blow
// throws it back in a high arc.
class DragonFireball : public eng::ComponentOf<DragonFireball, WorldObject> {
 public:
  eng::Ref<eng::ParticleEmitter> Particles;
  float TravelTime = 2;
  eng::Ref<DiggerSound> HitAudio;
  eng::Ref<DiggerSound> LaunchAudio;

  bool Moving() const { return moving; }
  eng::Vec3 Target() const { return target; }

  void Fire(eng::Vec3 position, eng::Vec3 targetPosition);
  void Stop();
  void OnFixedStep() override;
  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;
  // Only while it holds a cell: in flight it passes over cells it does not take.
  void RemoveCoord() override;

  static void Describe(eng::TypeBuilder<DragonFireball>& t);

 private:
  bool moving = false;
  float startTime = 0;
  eng::Vec3 start{};
  eng::Vec3 target{};
};

}  // namespace quarn
