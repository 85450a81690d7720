#pragma once
#include "engine/base/Vec.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace quarn {

class WorldObject;

// Straight flight through cells (arrows, fireballs, falling spikes) until something stops it. The
// object's cell changes once it has flown past its cell centre along an axis; what it reaches is
// offered to its world object's OnMoveTo.
class Projectile : public eng::ComponentOf<Projectile> {
 public:
  float MaxVelocityMagnitude = 20;
  eng::Ref<WorldObject> Wo;

  float MoveSpeed() const { return initialVelocity_.Length(); }
  bool Moving() const { return !(velocity_ == eng::Vec3{}); }
  eng::Vec3 Velocity() const { return velocity_; }

  void Move(eng::Vec3 acceleration, eng::Vec3 initialVelocity);
  void Stop();

  void OnStart() override;
  void OnFixedStep() override;

  static void Describe(eng::TypeBuilder<Projectile>& t);

 private:
  eng::Vec3 acceleration_{};
  eng::Vec3 initialVelocity_{};
  eng::Vec3 velocity_{};
};

}  // namespace quarn
