#pragma once
#include <functional>
#include <map>

#include "engine/coro/Routine.hpp"
#include "game/progression/AchievementType.hpp"

namespace quarn::Achievements {

using AchievedMap = std::map<AchievementType, bool>;

// Where unlocked achievements are reported. The base reports nowhere: both routines end at once and the
// achievements screen runs its callback straight away.
class ImplementationBase {
 public:
  virtual ~ImplementationBase() = default;
  // Reports every unlocked achievement once it can; `achieved` is the manager's live map.
  virtual eng::Routine Init(const AchievedMap& achieved);
  virtual eng::Routine ShowAchievement(AchievementType type);
  virtual void ReportSucceded(const std::string& id) { (void)id; }
  virtual void ShowAchievementUI(std::function<void()> callback) {
    if (callback) callback();
  }
};

}  // namespace quarn::Achievements
