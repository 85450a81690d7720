#include "game/effects/LightsView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "game/core/Game.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/LightCircle.hpp"
#include "game/effects/LightList.hpp"
#include "game/world/Layer.hpp"
#include "game/world/WorldCustomizer.hpp"

namespace quarn {

namespace {
uint8_t Byte(float v) {
  return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void LightsView::OnEnable() {
  drawer_ = Owner().GetEngine().GetGraphics().AddDrawer(DrawLayer::Light, [this] { Draw(); });
}

void LightsView::OnDisable() {
  Owner().GetEngine().GetGraphics().RemoveDrawer(drawer_);
  drawer_ = 0;
}

void LightsView::Draw() {
  eng::Engine& engine = Owner().GetEngine();
  eng::Graphics& g = engine.GetGraphics();
  if (!g.LightMap()) return;
  eng::Color sky = eng::Color::White();
  if (Game::HasInstance())
    if (const WorldCustomizer* c = Game::Instance().CurrentCustomizer.Get()) sky = c->LightsSkyTarget;
  const eng::Rgba ambient{Byte(std::max(sky.r, AmbientFloor)), Byte(std::max(sky.g, AmbientFloor)),
                          Byte(std::max(sky.b, AmbientFloor)), 255};
  eng::DrawList& list = g.Stage(eng::Graphics::Light).list;
  const eng::TextureId soft = g.Textures().Bound(g.Textures().Find("soft"));
  const LightList* lights = eng::EngineLocal<LightList>::Find(engine);
  const uint32_t worldMask = 1u | Layer::CubeMask() | Layer::DiggerMask();
  eng::Camera::RenderAll(engine, [&](eng::Camera& camera) {
    if ((camera.CullingMask & worldMask) == 0) return;
    eng::OrthoView v = g.LightViewOf(camera.DrawView());
    v.clearColor = ambient;
    const int view = list.AddView(v);
    if (!lights) return;
    for (const LightCircle* light : lights->Lights()) {
      const eng::Vec3 p = light->Owner().GetTransform().Position();
      const float size = 2 * light->maxRange;
      eng::Rgba c = light->Color;
      c.a = Byte(light->Intensity);
      list.Sprite(view, soft, {p.x, p.y}, {size, size}, eng::DrawStyle{c, 0, 0, eng::BlendMode::Additive});
    }
  });
}

void LightsView::Describe(eng::TypeBuilder<LightsView>& t) {
  t.Name("LightsView").Base<eng::Component>();
  t.Field("AmbientFloor", &LightsView::AmbientFloor);
}

}  // namespace quarn
