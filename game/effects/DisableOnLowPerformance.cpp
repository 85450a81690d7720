/*
 * Runs one check from both hooks that deactivates the owner if a game exists and reports low
 * performance; nothing here switches the object back on.
 */
#include "game/effects/DisableOnLowPerformance.hpp"

#include "engine/object/SceneObject.hpp"
#include "game/core/Game.hpp"

namespace quarn {

void DisableOnLowPerformance::Check() {
  if (Game::HasInstance() && Game::Instance().LowPerformance) Owner().SetActive(false);
}

void DisableOnLowPerformance::OnEnable() {
  Check();
}

void DisableOnLowPerformance::OnStart() {
  Check();
}

void DisableOnLowPerformance::Describe(eng::TypeBuilder<DisableOnLowPerformance>& t) {
  t.Name("DisableOnLowPerformance").Base<eng::Component>();
}

}  // namespace quarn
