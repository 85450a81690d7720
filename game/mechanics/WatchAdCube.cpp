/*
 * Handles a digger's hit by breaking the cube and then either opening the character offer or
 * logging that none is left; hits from other objects change nothing.
 */
#include "game/mechanics/WatchAdCube.hpp"

#include "engine/base/Log.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/MechanicsLinks.hpp"

namespace quarn {

void WatchAdCube::OnStart() {
  if (eng::SceneObject* crown = Crown.Get()) crown->SetActive(true);
}

void WatchAdCube::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject*) {
  Digger* digger = MechanicsLinks::AsDigger(hitter);
  if (!digger) return;
  // The qualified name is needed because the member Breakable hides the type of that name here.
  if (quarn::Breakable* b = Breakable.Get()) b->Break(direction, hitter);
  DiggerGameLink& link = digger->GameLink();
  if (link.HasPendingCharacters())
    link.ShowTryCharacterView();
  else
    eng::Log::Warning("All princess are unlocked", this);
}

void WatchAdCube::Describe(eng::TypeBuilder<WatchAdCube>& t) {
  t.Name("WatchAdCube").Base<WorldObject>();
  t.Field("Crown", &WatchAdCube::Crown);
}

}  // namespace quarn
