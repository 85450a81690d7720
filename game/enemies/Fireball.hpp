#pragma once
#include "engine/base/Vec.hpp"
#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/mechanics/DiggerSound.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

// An arrow or a fireball: flies straight from its shooter's cell at a constant speed and strikes the
// first thing in its way, then breaks and, after a short debris phase, goes back to its shooter's pool.
// A side blow from the heroine sends it back the way it came, in her name: what it kills then is hers.
class Fireball : public eng::ComponentOf<Fireball, WorldObject> {
 public:
  static constexpr float DebrisSeconds = 0.7f;

  eng::Ref<DiggerSound> HitAudio;
  eng::Ref<DiggerSound> ParryAudio;

  WorldObject* Source() const { return source.Get(); }
  bool Dying() const { return destroyRoutine.Running(); }

  void Fire(WorldObject* from, eng::Vec3 direction, float speed);
  void HitOther(eng::Vec3 direction, WorldObject* wo);

  bool OnMoveTo(eng::Vec3 direction, WorldObject* wo) override;
  void OnSteppedOn(WorldObject* stepper) override;
  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;
  void Disarm() override;
  void RemoveCoord() override;
  // Coins of what it breaks go to whoever fired it.
  void IncrementCoins(WorldObject* from, int coins) override;

  static void Describe(eng::TypeBuilder<Fireball>& t);

 private:
  eng::Routine DestroyRoutine();
  void StartDestroy();
  void Parry(eng::Vec3 direction, WorldObject& heroine);

  eng::Ref<WorldObject> source;
  eng::RoutineHandle destroyRoutine;
  eng::Ref<eng::Component> destroyRunner;
};

}  // namespace quarn
