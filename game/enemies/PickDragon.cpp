/*
 * Switches one of two models on and the other off at start, by whether the current world is the
 * Halloween one. Without a World the default shows, and either reference may be empty.
 */
#include "game/enemies/PickDragon.hpp"

#include "engine/object/SceneObject.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldEvent.hpp"

namespace quarn {

void PickDragon::OnStart() {
  const bool halloween = World::HasInstance() && World::Instance().CurrentWorld() == WorldEvent::Halloween;
  if (eng::SceneObject* d = DefaultDragon.Get()) d->SetActive(!halloween);
  if (eng::SceneObject* h = HalloweenDragon.Get()) h->SetActive(halloween);
}

void PickDragon::Describe(eng::TypeBuilder<PickDragon>& t) {
  t.Name("PickDragon").Base<eng::Component>();
  t.Field("DefaultDragon", &PickDragon::DefaultDragon);
  t.Field("HalloweenDragon", &PickDragon::HalloweenDragon);
}

}  // namespace quarn
