/*
 * Forwards the component's pass counts to the engine's light post-process when enabled and again
 * every frame, so edited counts take effect without a restart.
 */
#include "game/effects/LightsPostProcessor.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/render/Graphics.hpp"

namespace quarn {

void LightsPostProcessor::Apply(int bleeds, int blurs) {
  Owner().GetEngine().GetGraphics().LightPost().SetPasses(bleeds, blurs);
}

void LightsPostProcessor::OnEnable() {
  Apply(BleedPasses, BlurPass);
}

void LightsPostProcessor::OnDisable() {
  // The counts live in the graphics object and outlast this component, so they are zeroed here to
  // stop the softening.
  Apply(0, 0);
}

// Content or the developer panel may change the counts while it runs.
void LightsPostProcessor::OnFrame() {
  Apply(BleedPasses, BlurPass);
}

void LightsPostProcessor::Describe(eng::TypeBuilder<LightsPostProcessor>& t) {
  t.Name("LightsPostProcessor").Base<eng::Component>();
  t.Field("BlurMaterial", &LightsPostProcessor::BlurMaterial)
      .Field("BleedMaterial", &LightsPostProcessor::BleedMaterial)
      .Field("BlurPass", &LightsPostProcessor::BlurPass)
      .Field("BleedPasses", &LightsPostProcessor::BleedPasses);
}

}  // namespace quarn
