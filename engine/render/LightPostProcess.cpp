#include "engine/render/LightPostProcess.hpp"

#include <algorithm>

namespace eng {

namespace {
// The four neighbour taps blend over the running average with falling weights, so the result is the
// plain mean of all five; near the map's edge a tap that misses leaves the mean of those that hit.
constexpr std::array<uint8_t, 4> kTapAlpha{128, 85, 64, 51};
constexpr std::array<Vec2, 4> kTapDirection{Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}};
}  // namespace

int LightPostProcess::Plan(int bleeds, int blurs, std::array<Pass, MaxPasses + 1>& out) {
  bleeds = std::clamp(bleeds, 0, MaxPasses / 2);
  blurs = std::clamp(blurs, 0, MaxPasses / 2);
  int n = 0;
  for (int i = 0; i < bleeds + blurs; ++i)
    out[size_t(n++)] = {i < bleeds ? Kind::Bleed : Kind::Blur, i % 2 == 0};
  if (n % 2 == 1) out[size_t(n++)] = {Kind::Copy, false};
  return n;
}

void LightPostProcess::SetPasses(int bleeds, int blurs) {
  bleeds_ = std::clamp(bleeds, 0, MaxPasses / 2);
  blurs_ = std::clamp(blurs, 0, MaxPasses / 2);
}

void LightPostProcess::Build(DrawList& list, int width, int height, int reach) {
  list.Clear();
  const float w = float(width), h = float(height);
  const int view = list.AddView(OrthoView{{w / 2, h / 2}, h / 2, w / h, 0, 0, width, height, false, {}});
  list.Sprite(view, 0, {w / 2, h / 2}, {w, h}, DrawStyle{{255, 255, 255, 255}, 0, 0, BlendMode::Opaque});
  if (reach == 0) return;
  for (size_t i = 0; i < kTapDirection.size(); ++i) {
    const Vec2 at{w / 2 + kTapDirection[i].x * float(reach), h / 2 + kTapDirection[i].y * float(reach)};
    list.Sprite(view, 0, at, {w, h},
                DrawStyle{{255, 255, 255, kTapAlpha[i]}, 1 + int(i), 0, BlendMode::Normal});
  }
}

void LightPostProcess::Prepare(int width, int height) {
  Build(bleed_, width, height, BleedReach);
  Build(blur_, width, height, BlurReach);
  Build(copy_, width, height, 0);
}

const DrawList& LightPostProcess::ListFor(const Pass& pass, TextureId from) {
  DrawList& list = pass.kind == Kind::Bleed ? bleed_ : pass.kind == Kind::Blur ? blur_ : copy_;
  for (uint32_t i = 0; i < list.Commands().size(); ++i) list.SetTexture(i, from);
  return list;
}

}  // namespace eng
