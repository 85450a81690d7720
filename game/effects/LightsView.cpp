/*
 * Fills the engine's light stage with one view per camera that shows the world. Each view is
 * cleared to the ambient colour, and glows and lights are then added on top, so overlapping lights
 * brighten each other. The first such camera in a draw also determines the area of the
 * light-direction map, when a target is set. The work runs in a drawer callback registered only
 * while the component is enabled.
 */
#include "game/effects/LightsView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "game/core/Game.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/GlowList.hpp"
#include "game/effects/LightCircle.hpp"
#include "game/effects/LightList.hpp"
#include "game/effects/LightsPostProcessor.hpp"
#include "game/effects/RenderOnLights.hpp"
#include "game/world/Layer.hpp"
#include "game/world/WorldCustomizer.hpp"

namespace quarn {

namespace {
uint8_t Byte(float v) {
  return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

// The game's day cycle, else (without a game) one in the scene, looked for now and then.
const WorldCustomizer* LightsView::DayCycle() {
  // With a game present its customizer is final, even when null; the scene search below is not
  // tried.
  if (Game::HasInstance()) return Game::Instance().CurrentCustomizer.Get();
  const eng::Engine& engine = Owner().GetEngine();
  if (!cycle_ && (lastSearch_ == 0 || engine.FrameCount() >= lastSearch_ + 30)) {
    // Zero means never searched, so a search on frame 0 is stored as 1. While nothing is found,
    // the next one comes 30 frames later, at frame 31.
    lastSearch_ = std::max<uint64_t>(1, engine.FrameCount());
    cycle_ = engine.FindFirstLive<WorldCustomizer>();
  }
  return cycle_.Get();
}

void LightsView::SetDirectionTarget(WorldCustomizer* owner) {
  directions_ = owner;
}

const LightDirectionMap* LightsView::DirectionTarget() const {
  const WorldCustomizer* owner = directions_.Get();
  return owner ? &owner->LightDirMap : nullptr;
}

// The lights again, as the directions they shine from, over what the first world camera sees.
void LightsView::DrawDirections(const eng::OrthoView& v, const LightList* lights) {
  WorldCustomizer* owner = directions_.Get();
  if (!owner) return;
  LightDirectionMap& map = owner->LightDirMap;
  // orthoSize is half the view's height: a size of 5 with an aspect of 1.6 covers 16 by 10 units.
  const float halfH = v.orthoSize, halfW = v.orthoSize * v.Aspect();
  map.Begin(v.position.x - halfW, v.position.y - halfH, 2 * halfW, 2 * halfH);
  if (lights)
    for (const LightCircle* light : lights->Lights()) {
      const eng::Vec3 p = light->Owner().GetTransform().Position();
      map.AddLight({p.x, p.y}, *light);
    }
  const LightsPostProcessor* post = Owner().Get<LightsPostProcessor>();
  // The map bleeds as many passes as the light map, and not at all when the post-processor is
  // absent or disabled.
  map.Bleed(post && post->Enabled() ? post->BleedPasses : 0);
}

void LightsView::OnEnable() {
  // The callback captures this, so the drawer has to be removed in OnDisable, before the component
  // can go away.
  drawer_ = Owner().GetEngine().GetGraphics().AddDrawer(DrawLayer::Light, [this] { Draw(); });
}

void LightsView::OnDisable() {
  Owner().GetEngine().GetGraphics().RemoveDrawer(drawer_);
  drawer_ = 0;
}

void LightsView::Draw() {
  eng::Engine& engine = Owner().GetEngine();
  eng::Graphics& g = engine.GetGraphics();
  // Without a light map nothing is queued, and the direction map keeps its previous contents.
  if (!g.LightMap()) return;
  eng::Color sky = Ambient;
  if (const WorldCustomizer* c = DayCycle()) sky = c->LightsSkyTarget;
  // The floor applies to each channel separately: with a floor of 0.2, a sky of (0.1, 0.5, 0.3)
  // becomes (0.2, 0.5, 0.3).
  const eng::Rgba ambient{Byte(std::max(sky.r, AmbientFloor)), Byte(std::max(sky.g, AmbientFloor)),
                          Byte(std::max(sky.b, AmbientFloor)), 255};
  eng::DrawList& list = g.Stage(eng::Graphics::Light).list;
  const eng::TextureId soft = g.Textures().Bound(g.Textures().Find("soft"));
  const LightList* lights = eng::EngineLocal<LightList>::Find(engine);
  const GlowList* glows = eng::EngineLocal<GlowList>::Find(engine);
  const uint32_t worldMask = 1u | Layer::CubeMask() | Layer::DiggerMask();
  bool directions = false;
  eng::Camera::RenderAll(engine, [&](eng::Camera& camera) {
    // Cameras that show none of these layers get no light view.
    if ((camera.CullingMask & worldMask) == 0) return;
    // The flag limits the direction map to one build per draw, however many cameras follow.
    if (!directions) {
      directions = true;
      DrawDirections(camera.DrawView(), lights);
    }
    eng::OrthoView v = g.LightViewOf(camera.DrawView());
    v.clearColor = ambient;
    const int view = list.AddView(v);
    if (glows) DrawGlows(list, view, *glows);
    if (!lights) return;
    for (const LightCircle* light : lights->Lights()) {
      const eng::Vec3 p = light->Owner().GetTransform().Position();
      // A light whose fan is not built yet falls through to a soft round sprite as wide as twice
      // its range, which no wall cuts off.
      if (light->VertexCount() > 1 && light->IndexCount() >= 3) {
        DrawFan(list, view, *light, {p.x, p.y});
        continue;
      }
      const float size = 2 * light->maxRange;
      eng::Rgba c = light->Color;
      c.a = Byte(light->Intensity);
      list.Sprite(view, soft, {p.x, p.y}, {size, size}, eng::DrawStyle{c, 0, 0, eng::BlendMode::Additive});
    }
  });
}

void LightsView::DrawGlows(eng::DrawList& list, int view, const GlowList& glows) {
  const eng::TextureRegistry& textures = Owner().GetEngine().GetGraphics().Textures();
  for (RenderOnLights* glow : glows.Glows()) {
    const eng::SceneObject& o = glow->Owner();
    if (!o.ActiveInTree()) continue;
    const eng::TextureId texture = textures.Bound(textures.Find(glow->Material));
    // A glow whose material has no usable texture is left out.
    if (!texture) continue;
    const eng::Vec3 p = o.GetTransform().Position();
    eng::Rgba c = glow->Color();
    c.a = Byte(glow->Intensity);
    list.Sprite(view, texture, {p.x, p.y}, {glow->Size, glow->Size},
                eng::DrawStyle{c, 0, 0, eng::BlendMode::Additive});
  }
}

void LightsView::DrawFan(eng::DrawList& list, int view, const LightCircle& light, eng::Vec2 at) {
  const int n = std::min(light.VertexCount(), int(fan_.size()));
  // The lower bound keeps a zero range from dividing by zero below.
  const float range = std::max(light.Range(), 1e-3f);
  for (int k = 0; k < n; ++k) {
    const eng::Vec2 v = light.Vertex(k);
    // Brightest at the light, nothing at its range; a wall nearer keeps what reaches it.
    const float reach = 1.0f - std::min(1.0f, std::hypot(v.x, v.y) / range);
    // The falloff is multiplied into the colour and alpha stays at 255; under additive blending a
    // black vertex adds nothing. At half the range and full intensity the factor is 0.25, so a
    // channel of 255 becomes 64.
    const float f = std::clamp(light.Intensity, 0.0f, 1.0f) * reach * reach;
    const eng::Rgba c = light.Color;
    fan_[size_t(k)] = {
        {at.x + v.x, at.y + v.y},
        {Byte(float(c.r) / 255 * f), Byte(float(c.g) / 255 * f), Byte(float(c.b) / 255 * f), 255}};
  }
  int m = 0;
  for (int i = 0; i + 2 < light.IndexCount() && m + 3 <= int(fanIndices_.size()); i += 3) {
    const uint16_t a = light.Index(i), b = light.Index(i + 1), c = light.Index(i + 2);
    // If the vertex count was cut to the buffer's size, triangles that use the missing vertices
    // are dropped, so no index points past the vertices passed on.
    if (a >= n || b >= n || c >= n) continue;
    fanIndices_[size_t(m++)] = a;
    fanIndices_[size_t(m++)] = b;
    fanIndices_[size_t(m++)] = c;
  }
  list.Triangles(view, std::span<const eng::MeshVertex>(fan_.data(), size_t(n)),
                 std::span<const uint16_t>(fanIndices_.data(), size_t(m)),
                 eng::DrawStyle{eng::Rgba{255, 255, 255, 255}, 0, 0, eng::BlendMode::Additive});
}

void LightsView::Describe(eng::TypeBuilder<LightsView>& t) {
  t.Name("LightsView").Base<eng::Component>();
  t.Field("AmbientFloor", &LightsView::AmbientFloor);
}

}  // namespace quarn
