#pragma once
#include <array>

#include "game/progression/MissionType.hpp"

namespace quarn {

struct Mission {
  MissionType Type = MissionType::None;
  int Count = 0;
};

// One active mission: progress may exceed the target.
struct MissionStatus {
  quarn::Mission Mission;
  int Progress = 0;
  bool ShownCompleted = false;
  bool ShownCompletedOnSet = false;
  bool Completed() const { return ShownCompleted || Progress >= Mission.Count; }
};

// The three missions of one mission level.
struct MissionSet {
  std::array<MissionStatus, 3> Missions;
  bool Completed() const {
    for (const MissionStatus& m : Missions)
      if (!m.Completed()) return false;
    return true;
  }
};

}  // namespace quarn
