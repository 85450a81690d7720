#pragma once
#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/WorldObject.hpp"

namespace eng {
class Collider;
}

namespace quarn {

// A collectable coin. The heroine takes it by touching it, by standing or landing on it, or with a
// blow; its value goes to whoever broke it, and the broken coin returns to the pool half a second later.
class Coin : public eng::ComponentOf<Coin, WorldObject> {
 public:
  static constexpr float FreeDelay = 0.5f;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnSteppedOn(WorldObject* stepper) override;
  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;

  // Waits FreeDelay seconds (scaled), then hands the coin back to the pool when it still exists.
  static eng::Routine Free(eng::Ref<eng::SceneObject> coin);

  static void Describe(eng::TypeBuilder<Coin>& t);
};

}  // namespace quarn
