/*
 * Chooses whether the LightsView on the same object also fills a light-direction map, according to
 * the render-target support of the engine's configured profile.
 */
#include "game/effects/LightsCameraCustomizer.hpp"

#include "engine/loop/Engine.hpp"
#include "game/effects/LightsView.hpp"
#include "game/gui/Util.hpp"
#include "game/world/WorldCustomizer.hpp"

namespace quarn {

void LightsCameraCustomizer::Apply() {
  WorldCustomizer* customizer = Customizer();
  LightsView* lights = Owner().Get<LightsView>();
  if (!customizer || !lights) return;
  const bool several = Util::UseMultipleRenderTargets(Owner().GetEngine().Config().profile);
  // Passing null clears an earlier target, after which the view skips its direction pass.
  lights->SetDirectionTarget(several ? customizer : nullptr);
}

void LightsCameraCustomizer::Describe(eng::TypeBuilder<LightsCameraCustomizer>& t) {
  t.Name("LightsCameraCustomizer").Base<PropertyCustomizer>();
}

}  // namespace quarn
