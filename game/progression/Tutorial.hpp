#pragma once
#include <string>

#include "engine/coro/Routine.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "game/world/Coord.hpp"

namespace quarn {

class Digger;
class GuiView;
class WorldObject;

// The first run's guide, on the trigger volume of the tutorial section. While the heroine is inside
// and stands on solid ground, the tutorial view shows the one swipe that makes progress from where she
// stands: up to a firefly above her, down through breakable floor, or sideways to a way down. Every
// hint but the upward one waits a second of real time for the player to act alone. Leaving the volume
// completes the tutorial for good and brings up the in-run buttons.
class Tutorial : public eng::ComponentOf<Tutorial> {
 public:
  static constexpr float HintWait = 1;

  // Whether walking sideways from wo in direction reaches a cell from which she can go down.
  static bool PathDown(WorldObject& wo, Coord direction);
  // The hint for where she stands ("SwipeUp", "SwipeDown", "SwipeRight", "SwipeLeft"), or empty.
  static std::string HintFor(Digger& heroine, float& wait);

  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  static void Describe(eng::TypeBuilder<Tutorial>& t);

 private:
  static bool IsHeroine(const eng::Collider& other);
  static GuiView* View();
  eng::Routine TutorialRoutine();
  eng::Routine TutorialSequence(float wait, std::string name);

  eng::Ref<Digger> heroine_;
  eng::RoutineHandle routine_;
};

}  // namespace quarn
