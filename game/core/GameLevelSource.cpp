/*
 * Builds a catalogue level source, lends it to the World on the same object and withdraws it on
 * destruction.
 */
#include "game/core/GameLevelSource.hpp"

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "game/world/World.hpp"

namespace quarn {

void GameLevelSource::OnCreate() {
  World* world = Owner().Get<World>();
  if (!world) {
    eng::Log::Error("GameLevelSource needs a World beside it", this);
    return;
  }
  source_ = std::make_unique<CatalogueLevelSource>(Owner().GetEngine().Assets());
  // The world gets a plain pointer; source_ remains the owner.
  world->SetLevelSource(source_.get());
}

void GameLevelSource::OnDestroy() {
  // Clears the pointer only if it is still ours, so a source set by someone else stays.
  if (World* world = Owner().Get<World>(); world && world->LevelSource() == source_.get())
    world->SetLevelSource(nullptr);
}

void GameLevelSource::Describe(eng::TypeBuilder<GameLevelSource>& t) {
  t.Name("GameLevelSource").Base<eng::Component>();
}

}  // namespace quarn
