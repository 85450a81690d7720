/*
 * Turns the weight of one day-cycle keyframe into a renderer's visibility and tint every frame.
 * Without a renderer or a customizer the renderer keeps its last state.
 */
#include "game/effects/DayCycleAlpha.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.hpp"
#include "game/core/Game.hpp"
#include "game/world/WorldCustomizer.hpp"

namespace quarn {

void DayCycleAlpha::OnCreate() {
  if (!Renderer.WasSet()) Renderer = Owner().Get<eng::Renderer>();
}

void DayCycleAlpha::OnFrame() {
  eng::Renderer* r = Renderer.Get();
  const WorldCustomizer* c = Customizer.Get();
  if (!c && Game::HasInstance()) c = Game::Instance().CurrentCustomizer.Get();
  if (!r || !c) return;
  const float f = c->KeyframeFactor(Keyframe);
  r->SetEnabled(f > 0);
  // Weight 1 gives 127.5, rounded to 128; the clamp keeps weights outside 0 to 2 from wrapping the
  // byte.
  const auto alpha = uint8_t(std::lround(std::clamp(f * 0.5f, 0.0f, 1.0f) * 255));
  r->Overrides.SetColor(tint_, eng::Rgba{128, 128, 128, alpha});
}

void DayCycleAlpha::Describe(eng::TypeBuilder<DayCycleAlpha>& t) {
  t.Name("DayCycleAlpha").Base<eng::Component>();
  t.Field("Renderer", &DayCycleAlpha::Renderer)
      .Field("Keyframe", &DayCycleAlpha::Keyframe)
      .Field("Customizer", &DayCycleAlpha::Customizer);
}

}  // namespace quarn
