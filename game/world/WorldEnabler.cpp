/*
 * Maps the tower in force to a scene name and activates the owner only if its name is equal;
 * without a Game instance, Default is assumed.
 */
#include "game/world/WorldEnabler.hpp"

#include "engine/object/SceneObject.hpp"
#include "game/core/Game.hpp"

namespace quarn {

const char* WorldEnabler::SceneName(WorldEvent e) {
  return e == WorldEvent::Halloween ? "Gothic" : "Default";
}

void WorldEnabler::Activate() {
  const WorldEvent tower = Game::HasInstance() ? Game::Instance().CurrentWorld() : WorldEvent::Default;
  Owner().SetActive(Owner().Name() == SceneName(tower));
}

void WorldEnabler::Describe(eng::TypeBuilder<WorldEnabler>& t) {
  t.Name("WorldEnabler").Base<eng::Component>();
}

}  // namespace quarn
