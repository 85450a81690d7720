#include "game/effects/BirdFlockDrawer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/ClipPlayer.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/effects/CellHash.hpp"
#include "game/effects/DrawContext.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/enemies/Birds.hpp"

namespace quarn {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

float Unit(int flock, int bird, uint32_t salt) {
  return float(CellHash(flock, bird, 0, salt) & 0xFFFFu) / 65536.0f;
}

uint8_t Byte(float v) {
  return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool BirdFlockDrawer::Seen(std::span<const SkyPane> panes, eng::Vec2 at) const {
  const float half = Span * 0.5f;
  for (const SkyPane& p : panes)
    if (p.Overlaps(at.x - half, at.x + half, at.y - half, at.y + half)) return true;
  return false;
}

// Two wings bent at the elbow, thick at the body and thin at the tips. `flap` runs from -1 (wings
// down) through 0 (the gliding "M") to 1 (wings raised in a "V").
void BirdFlockDrawer::AddBird(eng::Vec2 at, float flap, eng::Rgba colour) {
  const float h = Span * 0.5f, thick = Span * 0.07f;
  const float elbowY = at.y + (0.15f + 0.35f * flap) * h;
  const float tipY = elbowY + (-0.1f + 0.5f * flap) * h;
  const auto first = uint16_t(vertices_);
  mesh_[vertices_++] = {{at.x, at.y + thick}, colour};
  mesh_[vertices_++] = {{at.x, at.y - thick * 1.8f}, colour};
  for (float side : {-1.0f, 1.0f}) {
    const float elbowX = at.x + side * 0.45f * h;
    mesh_[vertices_++] = {{elbowX, elbowY + thick * 0.7f}, colour};
    mesh_[vertices_++] = {{elbowX, elbowY - thick * 0.7f}, colour};
    mesh_[vertices_++] = {{at.x + side * h, tipY}, colour};
  }
  for (int k : {0, 1, 2, 2, 1, 3, 2, 3, 4, 0, 1, 5, 5, 1, 6, 5, 6, 7})
    indices_[indexCount_++] = uint16_t(first + k);
}

void BirdFlockDrawer::Draw(const DrawContext& ctx, const Birds& birds, float light, eng::Vec2 camera,
                           std::span<const SkyPane> panes) {
  birds_ = 0;
  drawn_ = 0;
  vertices_ = 0;
  indexCount_ = 0;
  if (!ctx.list || panes.empty()) return;
  // Against a bright sky a bird reads as a dark shape; at dusk it is darker still.
  const float tone = 0.1f + 0.12f * std::clamp(light, 0.0f, 1.0f);
  const eng::Rgba colour{Byte(tone), Byte(tone * 1.05f), Byte(tone * 1.3f), 235};
  // Far off, a flock follows only part of the camera's travel: it stays in the sky while the tower
  // scrolls past. Its birds keep their places in the formation.
  const auto add = [&](const eng::SceneObject& bird, eng::Vec3 home, int flock, int index) {
    if (birds_ >= MaxBirds) return;
    const eng::Vec3 p = bird.GetTransform().Position();
    const eng::Vec2 at{p.x, camera.y + (home.y - camera.y) * Parallax + (p.y - home.y)};
    if (!ctx.Sees(at, Span) || !Seen(panes, at)) return;
    const float rate = FlapRate * (0.85f + 0.3f * Unit(flock, index, 51));
    AddBird(at, std::sin(ctx.now * rate + kTau * Unit(flock, index, 52)), colour);
    ++birds_;
  };
  int flock = 0;
  for (const eng::Ref<eng::ClipPlayer>& ref : birds.Animations) {
    ++flock;
    const eng::ClipPlayer* player = ref.Get();
    if (!player || !player->Owner().ActiveInTree()) continue;
    const eng::SceneObject& owner = player->Owner();
    const eng::Vec3 home = owner.GetTransform().Position();
    int index = 0;
    for (const eng::SceneObject* child : owner.Children())
      if (child->ActiveInTree()) add(*child, home, flock, index++);
    if (owner.Children().empty()) add(owner, home, flock, 0);
  }
  if (indexCount_ == 0) return;
  const size_t before = ctx.list->Commands().size();
  ctx.list->Triangles(ctx.view, std::span<const eng::MeshVertex>(mesh_.data(), vertices_),
                      std::span<const uint16_t>(indices_.data(), indexCount_),
                      eng::DrawStyle{{255, 255, 255, 255}, DrawLayer::Sky, Depth});
  drawn_ = int(ctx.list->Commands().size() - before);
}

}  // namespace quarn
