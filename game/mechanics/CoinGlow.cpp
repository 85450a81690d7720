/*
 * Recomputes the glow in every fixed step from the WorldObject found at start: with 20 coins it
 * stays off, with 21 it lights until the object is broken.
 */
#include "game/mechanics/CoinGlow.hpp"

#include "game/world/WorldObject.hpp"

namespace quarn {

void CoinGlow::OnStart() {
  wo_ = Owner().Get<WorldObject>();
}

void CoinGlow::OnFixedStep() {
  eng::SceneObject* glow = Activate.Get();
  WorldObject* wo = wo_.Get();
  if (!glow || !wo) return;
  bool on = !wo->Broken() && wo->Coins > GlowAbove;
  if (glow->ActiveSelf() != on) glow->SetActive(on);
}

void CoinGlow::Describe(eng::TypeBuilder<CoinGlow>& t) {
  t.Name("CoinGlow").Base<eng::Component>();
  t.Field("Activate", &CoinGlow::Activate);
  t.Runtime("Wo", &CoinGlow::wo_);
}

}  // namespace quarn
