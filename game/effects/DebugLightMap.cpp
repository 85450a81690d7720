/*
 * Shows the light stage's target as a framed sprite in the composite stage's draw list. Enabling
 * registers the draw callback and disabling removes it by the handle kept in drawer_, so the
 * captured pointer is not left registered.
 */
#include "game/effects/DebugLightMap.hpp"

#include <algorithm>

#include "engine/loop/Engine.hpp"
#include "engine/render/Graphics.hpp"
#include "game/effects/DrawLayer.hpp"

namespace quarn {

// Both margins are 2% of the width. A 1000 by 600 screen with size 0.4, aspect 2 and the right
// side gives a 400 by 200 inset centred at 780, 480.
void DebugLightMap::Inset(float screenW, float screenH, float size, float aspect, bool right, float out[4]) {
  const float margin = screenW * 0.02f;
  const float w = std::clamp(size, 0.05f, 1.0f) * screenW, h = w / std::max(aspect, 1e-3f);
  out[0] = right ? screenW - margin - w / 2 : margin + w / 2;
  out[1] = screenH - margin - h / 2;
  out[2] = w;
  out[3] = h;
}

void DebugLightMap::OnEnable() {
  drawer_ = Owner().GetEngine().GetGraphics().AddDrawer(DrawLayer::Gui, [this] { Draw(); });
}

void DebugLightMap::OnDisable() {
  Owner().GetEngine().GetGraphics().RemoveDrawer(drawer_);
  drawer_ = 0;
}

void DebugLightMap::Draw() {
  eng::Graphics& g = Owner().GetEngine().GetGraphics();
  const eng::RenderStage& light = g.Stage(eng::Graphics::Light);
  eng::DrawList& list = g.Stage(eng::Graphics::Composite).list;
  // A zero height would divide by zero in the aspect below, and without a view there is no screen
  // size to place the inset by.
  if (!g.LightMap() || light.target == 0 || light.height == 0 || list.Views().empty()) return;
  const eng::OrthoView& screen = list.Views().at(0);
  float r[4];
  Inset(2 * screen.position.x, 2 * screen.position.y, Size, float(light.width) / float(light.height), true,
        r);
  // A dark frame, then the map as it is (no blending: what the world is multiplied with).
  list.FillRect(0, {r[0], r[1]}, {r[2] + 6, r[3] + 6}, eng::DrawStyle{{20, 20, 28, 255}, Layer, 1});
  list.Sprite(0, light.target, {r[0], r[1]}, {r[2], r[3]},
              eng::DrawStyle{{255, 255, 255, 255}, Layer, 0, eng::BlendMode::Opaque});
}

void DebugLightMap::Describe(eng::TypeBuilder<DebugLightMap>& t) {
  t.Name("DebugLightMap").Base<eng::Component>();
  t.Field("Size", &DebugLightMap::Size);
}

}  // namespace quarn
