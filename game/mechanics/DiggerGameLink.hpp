#pragma once
#include <string>

#include "engine/base/Vec.hpp"

namespace quarn {

class Digger;

// What the heroine asks of the game controller and the mission bookkeeping. The controller installs
// its implementation with Digger::SetGameLink; without one, noise wakes nobody, items are not found
// and missions are not counted.
class DiggerGameLink {
 public:
  enum class Mission { KillFromBelow, KillWhileFalling };

  virtual ~DiggerGameLink() = default;
  // Wakes listeners near the position and starts the run.
  virtual void MakeNoise(eng::Vec3 position) { (void)position; }
  // Finds the item by name and activates it on her; false when there is no such item.
  virtual bool ActivateItem(const std::string& name, Digger& digger) {
    (void)name;
    (void)digger;
    return false;
  }
  virtual void UpdateMissionProgress(Mission mission) { (void)mission; }
};

}  // namespace quarn
