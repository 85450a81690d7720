/*
 * Passes the type descriptions of three progression components to the engine; another component
 * that scenes are to name needs its own line here.
 */
#include "game/progression/ProgressionTypes.hpp"

#include "engine/loop/Engine.hpp"
#include "game/progression/AchievementManager.hpp"
#include "game/progression/CodeBehaviour.hpp"
#include "game/progression/LocalNotifications.hpp"

namespace quarn {

void RegisterProgressionTypes(eng::Engine& engine) {
  engine.RegisterType(eng::TypeOf<AchievementManager>());
  engine.RegisterType(eng::TypeOf<CodeBehaviour>());
  engine.RegisterType(eng::TypeOf<LocalNotifications>());
}

}  // namespace quarn
