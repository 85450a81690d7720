#pragma once
#include "engine/base/Vec.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "game/mechanics/Trajectory.hpp"
#include "game/world/Coord.hpp"

namespace quarn {

class WorldObject;
class World;

// Base of the grid movers: velocity, top speed and acceleration, the requested walking direction, the
// glide planner and the block report that is handed to the world object once the mover settles.
class Movable : public eng::ComponentOf<Movable> {
 public:
  eng::Vec3 Velocity{};
  float MoveSpeed = 5;
  float Acceleration = 20;
  bool DebugLog = false;
  eng::Vec3 Direction{};
  eng::Ref<WorldObject> Wo;

  virtual void Initialize();
  virtual void Move(eng::Vec3 direction) = 0;
  bool Moving() const { return !(Velocity == eng::Vec3{}); }
  bool Initialized() const { return initialized; }
  const Trajectory& GetTrajectory() const { return trajectory; }

  // Kinds the movement rules tell apart: an enemy is any Enemy creature (the baby dragon too); coins and
  // cracked floors go by their kind tag.
  static bool IsEnemy(const WorldObject* wo);
  static bool IsCoin(const WorldObject* wo);
  static bool IsCrackedCube(const WorldObject* wo);
  // The chicken companion the game link names.
  static bool IsChicken(const WorldObject* wo);

  static void Describe(eng::TypeBuilder<Movable>& t);

 protected:
  // Shared by walkers and flyers: glide back to here.x, then report a block once.
  bool SettleAt(eng::Vec3 here);
  void ClampHorizontal();
  // Puts the object on x and stops its sideways motion and any trajectory under way.
  void StopAtX(float x);
  // Speeds up toward Direction, leaving any trajectory.
  void Accelerate(float dt);
  // One step of the clamped sideways speed and the fall.
  void Integrate(float dt);
  eng::Vec3 CellCentre(const World& world, Coord c) const;

  Trajectory trajectory;
  eng::Ref<WorldObject> moveTo;
  eng::Vec3 moveToDirection{};
  bool initialized = false;
};

}  // namespace quarn
