#pragma once
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/coro/Routine.hpp"
#include "game/mechanics/DiggerSound.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

// A sleeping block that wakes when the heroine comes within two cells (not from above), shakes for
// MoveDelay and then follows her cell by cell through empty space. Meeting her or a creature it pushes
// the victim on when there is room behind and squashes it when there is not, each on its second try.
class SquashFollowCube : public eng::ComponentOf<SquashFollowCube, WorldObject> {
 public:
  float AccelerationMagnitude = 25;
  float MoveDelay = 1;
  float MaxSpeed = 5;
  eng::Ref<DiggerSound> WakeSound;

  bool Awake() const { return awake; }
  bool Shaking() const { return shaking; }
  bool MovingNow() const { return moving; }

  void OnCreate() override;
  void OnFixedStep() override;
  bool ShouldBeAwake() const;
  bool ShouldBeMoving(eng::Vec3& d);
  static float Cosine(eng::Vec3 a, eng::Vec3 b);

  static void Describe(eng::TypeBuilder<SquashFollowCube>& t);

 private:
  eng::Routine ShakeRoutine();
  bool Stuck(eng::Vec3 d) const;
  bool MeetVictim(eng::Vec3 d, quarn::Coord next, WorldObject* victim);
  void Glide(float dt);

  eng::Vec3 velocity{};
  eng::Vec3 acceleration{};
  eng::Vec3 targetPosition{};
  std::vector<eng::Vec3> stuckDirections;
  bool awake = false;
  bool shaking = false;
  bool moving = false;
  bool smashing = false;
  bool pushing = false;
};

}  // namespace quarn
