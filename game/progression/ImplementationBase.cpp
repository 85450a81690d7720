/*
 * Supplies empty coroutine bodies, whose lone co_return lets them finish without awaiting
 * anything.
 */
#include "game/progression/ImplementationBase.hpp"

namespace quarn::Achievements {

eng::Routine ImplementationBase::Init(const AchievedMap&) {
  co_return;
}

eng::Routine ImplementationBase::ShowAchievement(AchievementType) {
  co_return;
}

}  // namespace quarn::Achievements
