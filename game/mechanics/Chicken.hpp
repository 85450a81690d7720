#pragma once
#include <vector>

#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/mechanics/DiggerSound.hpp"
#include "game/world/WorldObject.hpp"

namespace eng {
class SceneObject;
}

namespace quarn {

// The heroine's companion. It walks after her along the cells she visited, one column per side step,
// and falls down the holes she dug; it hops when she strikes it from below and dies like any creature
// when something else hits it, or when she leaves it more than 20 rows behind. Off screen above a
// loading corridor it drops in from the top of the screen to catch up.
class Chicken : public eng::ComponentOf<Chicken, WorldObject> {
 public:
  static constexpr int LeftBehindRows = 20;
  static constexpr float SideStepSeconds = 0.5f;
  static constexpr size_t QueueRoom = 128;

  eng::Ref<eng::SceneObject> Mesh;
  float JumpVelocity = 5;
  eng::Ref<DiggerSound> FallingLoop;

  bool Active() const { return active; }
  // The heroine's cells still to follow, oldest first.
  size_t QueuedCells() const { return queue.size() - head; }
  quarn::Coord LastCoord() const { return queue.empty() ? quarn::Coord::None : queue.back(); }

  void Initialize() override;
  void OnFixedStep() override;
  void OnDisable() override;
  void MoveSide(eng::Vec3 direction);
  void OnSteppedOn(WorldObject* stepper) override;
  void OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) override;

  static void Describe(eng::TypeBuilder<Chicken>& t);

 private:
  eng::Routine IdleAnimations();
  void Follow(WorldObject& heroine);
  void CatchUp(WorldObject& heroine);
  void Push(quarn::Coord c);
  quarn::Coord Pop();

  quarn::Coord lastMoveCoord;
  float lastMoveTime = -1000;
  std::vector<quarn::Coord> queue;
  size_t head = 0;
  bool active = false;
};

}  // namespace quarn
