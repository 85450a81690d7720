/*
 * Builds the sky behind the tower afresh from the view's edges, the SkyState and the camera. Draw
 * calls one method per element, and the depth constants, not the order of the calls, decide what
 * covers what: clouds are sent before the hills with a larger depth. Stars, clouds, hills and
 * spires get their shapes from hashes of the level's seed, so no state is kept for them between
 * frames. Gradient, Hills and Spires fill the same `mesh_` from its start, which relies on
 * Triangles being done with the vertices when it returns.
 */
#include "game/effects/SkyDrawer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/effects/CellHash.hpp"
#include "game/effects/DrawContext.hpp"
#include "game/effects/DrawLayer.hpp"

namespace quarn {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
// Clouds wrap this far outside the view, so the jump from one side to the other is not made at its
// edge.
constexpr float kCloudMargin = 3;

// Back to front inside the sky layer (larger depth draws first).
constexpr float kGradientDepth = 10, kStarDepth = 9, kSunDepth = 8, kCloudDepth = 7, kFarHillDepth = 6,
                kNearHillDepth = 5, kSpireDepth = 4;

// A repeatable number in [0, 1): the low 16 bits of the hash over 65536. The salt separates the
// uses, so a star's x, y and size come from different numbers; reusing a salt for the same seed
// and index would tie two of them together.
float Unit(uint32_t seed, int i, uint32_t salt) {
  return float(CellHash(int(seed), i, 0, salt) & 0xFFFFu) / 65536.0f;
}

// Floor, unlike truncation, wraps negative values too: -0.25 becomes 0.75. The parallax terms need
// this, as they can go below zero.
float Frac(float v) {
  return v - std::floor(v);
}

// Clamped first, since mixed or brightened colours may leave [0, 1] and would wrap round in a
// byte.
uint8_t Byte(float v) {
  return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

eng::Rgba ToRgba(eng::Color c, float alpha = 1) {
  return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(alpha)};
}

// Alpha is set to full here; Lean reads the level colour's alpha separately, as a weight.
eng::Color ToColor(eng::Rgba c) {
  return eng::Color::FromBytes(c.r, c.g, c.b, 255);
}

// The sky's colour leaning toward the level's own.
eng::Color Lean(eng::Color c, const LevelLook& look, float share) {
  // The level colour's alpha scales the pull: alpha 128 with a share of 0.6 moves about 30 percent
  // of the way.
  return eng::Color::LerpUnclamped(c, ToColor(look.sky), float(look.sky.a) / 255.0f * share);
}

// How high a range of hills stands at `x`, in [0, 1]: three waves of the range's own lengths.
float Profile(uint32_t seed, float x) {
  // The three factors fall in 0.6 to 1.1, 1.3 to 2.3 and 2.9 to 3.9, so the waves never share a
  // length. The widest, multiplied by 0.35, repeats after roughly 16 to 30 units.
  const float a = 0.6f + Unit(seed, 1, 11) * 0.5f, b = 1.3f + Unit(seed, 2, 11), c = 2.9f + Unit(seed, 3, 11);
  const float pa = Unit(seed, 4, 11) * kTau, pb = Unit(seed, 5, 11) * kTau, pc = Unit(seed, 6, 11) * kTau;
  const float v = 0.5f + 0.3f * std::sin(x * a * 0.35f + pa) + 0.15f * std::sin(x * b * 0.35f + pb) +
                  0.06f * std::sin(x * c * 0.35f + pc);
  // The waves add up to 0.51 at most around 0.5, so the sum can pass either end by 0.01.
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

eng::Vec2 SkyDrawer::CloudAt(uint32_t seed, int i, eng::Vec2 camera, float halfW, float halfH, float now) {
  // The wrapping area is the view plus a margin on each side: a half width of 4.5 gives 9 + 6 =
  // 15. Speed and parallax are divided by these sizes to become shares of the area.
  const float w = 2 * halfW + 2 * kCloudMargin, h = 2 * halfH + 2 * kCloudMargin;
  const float speed = 0.12f + 0.3f * Unit(seed, i, 21);
  const float fx = Frac(Unit(seed, i, 22) + now * speed / w);
  // Far away, a cloud follows only part of the camera's travel: the tower scrolls past faster. One
  // left behind above the view comes back below it.
  const float fy = Frac(Unit(seed, i, 23) - camera.y * CloudParallax / h);
  // The camera's position is added back, so the result is in world units. If the camera goes down
  // 4 units, the cloud climbs 1 unit in the view, where the tower climbs 4. Sideways it follows
  // the camera fully.
  return {camera.x - halfW - kCloudMargin + fx * w, camera.y - halfH - kCloudMargin + fy * h};
}

void SkyDrawer::Draw(const DrawContext& ctx, const SkyState& sky, eng::Vec2 camera) {
  if (!Enabled || !ctx.list) return;
  const float height = ctx.top - ctx.bottom;
  Gradient(ctx, sky);
  Stars(ctx, sky, camera);
  // The far hills can reach 0.12 + 0.14 = 0.26 of the view's height, above this line at 0.22, so
  // the sun and the moon can sink behind their crests.
  const float horizon = ctx.bottom + height * 0.22f;
  SunAndMoon(ctx, sky, horizon);
  Clouds(ctx, sky, camera);
  // Distant things take the sky's colour and lose light at night.
  const float light = 0.45f + 0.55f * std::clamp(sky.sun, 0.0f, 1.0f);
  // `haze` is the share of the lower sky colour mixed in: 0.35 for the far hills, 0.12 for the
  // near ones and 0.05 for the spires, so nearer things look crisper. ToRgba writes its own full
  // alpha, so dimming the colour does not make the shapes see-through.
  const auto aerial = [&](eng::Rgba c, float haze) {
    const eng::Color mixed = eng::Color::LerpUnclamped(ToColor(c), sky.bottom, haze) * light;
    return ToRgba(mixed);
  };
  // The added 1 and 2 give the two ranges different seeds, hence different outlines.
  Hills(ctx, sky, ctx.bottom + height * 0.12f, height * 0.14f, aerial(sky.look.farHills, 0.35f),
        sky.look.seed * 7u + 1u, kFarHillDepth);
  Hills(ctx, sky, ctx.bottom + height * 0.04f, height * 0.1f, aerial(sky.look.nearHills, 0.12f),
        sky.look.seed * 7u + 2u, kNearHillDepth);
  if (sky.gothic) Spires(ctx, sky, ctx.bottom + height * 0.1f, aerial(sky.look.nearHills, 0.05f));
}

void SkyDrawer::Gradient(const DrawContext& ctx, const SkyState& sky) {
  // The lower edge takes the level's colour at full share and the upper edge at 0.6, so the tint
  // is strongest near the horizon.
  const eng::Rgba top = ToRgba(Lean(sky.top, sky.look, 0.6f)), bottom = ToRgba(Lean(sky.bottom, sky.look, 1));
  mesh_[0] = {{ctx.left, ctx.top}, top};
  mesh_[1] = {{ctx.right, ctx.top}, top};
  mesh_[2] = {{ctx.left, ctx.bottom}, bottom};
  mesh_[3] = {{ctx.right, ctx.bottom}, bottom};
  static constexpr std::array<uint16_t, 6> quad{0, 2, 1, 1, 2, 3};
  ctx.list->Triangles(ctx.view, std::span<const eng::MeshVertex>(mesh_.data(), 4), quad,
                      eng::DrawStyle{{255, 255, 255, 255}, DrawLayer::Sky, kGradientDepth});
}

void SkyDrawer::Stars(const DrawContext& ctx, const SkyState& sky, eng::Vec2 camera) {
  if (sky.stars <= 0.01f) return;
  const float w = ctx.right - ctx.left, h = ctx.top - ctx.bottom;
  for (int i = 0; i < StarCount; ++i) {
    const float fx = Unit(sky.look.seed, i, 31);
    // Height wraps over the view, and the stars follow 5 percent of the camera's vertical travel
    // against the clouds' 25, so they seem farther off.
    const float fy = Frac(Unit(sky.look.seed, i, 32) - camera.y * StarParallax / h);
    if (fy < 0.25f) continue;  // behind the hills
    const float size = 0.05f + 0.06f * Unit(sky.look.seed, i, 33);
    // Brightness swings between 0.3 and 1, and each star has its own rate and starting phase so
    // that they do not pulse together.
    const float twinkle = 0.65f + 0.35f * std::sin(ctx.now * (1.5f + 2 * Unit(sky.look.seed, i, 34)) +
                                                   kTau * Unit(sky.look.seed, i, 35));
    const eng::Rgba c{250, 248, 235, Byte(sky.stars * twinkle)};
    ctx.list->FillRect(ctx.view, {ctx.left + fx * w, ctx.bottom + fy * h}, {size, size},
                       eng::DrawStyle{c, DrawLayer::Sky, kStarDepth});
  }
}

void SkyDrawer::SunAndMoon(const DrawContext& ctx, const SkyState& sky, float horizon) {
  const float cx = (ctx.left + ctx.right) * 0.5f, halfW = (ctx.right - ctx.left) * 0.5f;
  const float rise = ctx.top - horizon;
  // 0 stands for no texture: the soft halos are then left out, while the discs are still drawn.
  const eng::TextureId soft = ctx.textures ? ctx.textures->Bound(ctx.textures->Find("soft")) : 0;
  // On its arc: rising on the left at a quarter past, highest at the half, setting on the right.
  const auto place = [&](float phase) {
    // At phase 0.25 the elevation is 0, on the horizon; at 0.5 it is 1 and at 0.75 it is 0 again.
    // Across, these are 0.35 of the half width left of centre, the centre, and 0.35 right. The
    // moon passes the phase plus 0.5, which can exceed 1, hence the Frac.
    const float elevation = -std::cos(kTau * phase);
    return eng::Vec2{cx + (Frac(phase) - 0.5f) * 1.4f * halfW, horizon + elevation * 0.75f * rise};
  };
  const float sun = std::clamp(sky.sun, 0.0f, 1.0f);
  if (sun > 0.01f) {
    const eng::Vec2 at = place(sky.dayPhase);
    if (soft)
      ctx.list->Sprite(
          ctx.view, soft, at, {4.5f, 4.5f},
          eng::DrawStyle{
              {255, 236, 170, Byte(0.8f * sun)}, DrawLayer::Sky, kSunDepth + 0.2f, eng::BlendMode::Additive});
    ctx.list->FillCircle(ctx.view, at, 0.55f,
                         eng::DrawStyle{{255, 246, 214, Byte(sun)}, DrawLayer::Sky, kSunDepth});
  }
  // The Gothic tower keeps a large moon in its sky whatever the hour.
  const float moon = std::clamp(sky.gothic ? std::max(sky.moon, 0.75f) : sky.moon, 0.0f, 1.0f);
  if (moon <= 0.01f) return;
  const float radius = sky.gothic ? 1.1f : 0.5f;
  // The Gothic moon stands still at the upper right; the ordinary one takes the sun's arc half a
  // day later.
  const eng::Vec2 at =
      sky.gothic ? eng::Vec2{cx + 0.35f * halfW, ctx.top - 0.3f * rise} : place(sky.dayPhase + 0.5f);
  const eng::Rgba face =
      sky.gothic ? eng::Rgba{250, 214, 150, Byte(moon)} : eng::Rgba{232, 236, 246, Byte(moon)};
  if (soft)
    ctx.list->Sprite(ctx.view, soft, at, {radius * 6, radius * 6},
                     eng::DrawStyle{{face.r, face.g, face.b, Byte(0.45f * moon)},
                                    DrawLayer::Sky,
                                    kSunDepth + 0.2f,
                                    eng::BlendMode::Additive});
  ctx.list->FillCircle(ctx.view, at, radius, eng::DrawStyle{face, DrawLayer::Sky, kSunDepth});
  // The craters are darker shades of the face, at a depth just in front of the disc and still
  // behind the clouds. Their offsets and radii are shares of the disc's radius, so they stay
  // inside it at both sizes.
  const eng::Rgba crater{uint8_t(face.r * 0.82f), uint8_t(face.g * 0.82f), uint8_t(face.b * 0.85f),
                         Byte(moon * 0.8f)};
  ctx.list->FillCircle(ctx.view, {at.x - radius * 0.3f, at.y + radius * 0.2f}, radius * 0.22f,
                       eng::DrawStyle{crater, DrawLayer::Sky, kSunDepth - 0.1f});
  ctx.list->FillCircle(ctx.view, {at.x + radius * 0.25f, at.y - radius * 0.3f}, radius * 0.15f,
                       eng::DrawStyle{crater, DrawLayer::Sky, kSunDepth - 0.1f});
}

void SkyDrawer::Hills(const DrawContext& ctx, const SkyState&, float base, float height, eng::Rgba colour,
                      uint32_t seed, float depth) {
  // 24 points make 23 strips, so the last point lands on the right edge.
  const float step = (ctx.right - ctx.left) / float(HillPoints - 1);
  const eng::Rgba foot{uint8_t(colour.r * 0.8f), uint8_t(colour.g * 0.8f), uint8_t(colour.b * 0.8f), 255};
  for (int i = 0; i < HillPoints; ++i) {
    const float x = ctx.left + step * float(i);
    // Even entries are the crest and odd ones the foot below it; the index pattern relies on this
    // pairing. Profile takes the world x, so the outline does not slide along with the view.
    mesh_[size_t(2 * i)] = {{x, base + height * Profile(seed, x)}, colour};
    mesh_[size_t(2 * i + 1)] = {{x, ctx.bottom}, foot};
  }
  size_t n = 0;
  for (int i = 0; i + 1 < HillPoints; ++i) {
    const auto a = uint16_t(2 * i), b = uint16_t(2 * i + 1), c = uint16_t(2 * i + 2), d = uint16_t(2 * i + 3);
    // Two triangles per strip: the first gives 0, 1, 2 and 2, 1, 3. The 23 strips use 138 of the
    // 144 places in `indices_`.
    for (uint16_t k : {a, b, c, c, b, d}) indices_[n++] = k;
  }
  ctx.list->Triangles(ctx.view, std::span<const eng::MeshVertex>(mesh_.data(), 2 * HillPoints),
                      std::span<const uint16_t>(indices_.data(), n),
                      eng::DrawStyle{{255, 255, 255, 255}, DrawLayer::Sky, depth});
}

// A distant skyline of pointed towers over the near hills.
void SkyDrawer::Spires(const DrawContext& ctx, const SkyState& sky, float base, eng::Rgba colour) {
  const float w = ctx.right - ctx.left;
  constexpr int kSpires = 5;
  // Five spires of 5 vertices and 9 indices need 25 and 45 places, which fit the buffers sized for
  // the hills; raising the number of spires has to respect those sizes.
  size_t v = 0, n = 0;
  for (int i = 0; i < kSpires; ++i) {
    // Each spire has its own fifth of the middle 84 percent and shifts by up to 0.6 of it, so
    // centres stay at least 0.4 of a slot apart and in order.
    const float x = ctx.left + w * (0.08f + 0.84f * (float(i) + Unit(sky.look.seed, i, 41) * 0.6f) / kSpires);
    const float half = 0.18f + 0.16f * Unit(sky.look.seed, i, 42);
    const float tall = 1.2f + 2.2f * Unit(sky.look.seed, i, 43);
    const auto first = uint16_t(v);
    mesh_[v++] = {{x - half, ctx.bottom}, colour};
    mesh_[v++] = {{x + half, ctx.bottom}, colour};
    mesh_[v++] = {{x - half, base + tall}, colour};
    mesh_[v++] = {{x + half, base + tall}, colour};
    mesh_[v++] = {{x, base + tall + half * 4}, colour};
    // Vertices 0 to 3 are the body as two triangles; 2, 3 and 4 are the pointed roof, four
    // half-widths tall.
    for (int k : {0, 1, 2, 2, 1, 3, 2, 3, 4}) indices_[n++] = uint16_t(first + k);
  }
  ctx.list->Triangles(ctx.view, std::span<const eng::MeshVertex>(mesh_.data(), v),
                      std::span<const uint16_t>(indices_.data(), n),
                      eng::DrawStyle{{255, 255, 255, 255}, DrawLayer::Sky, kSpireDepth});
}

void SkyDrawer::Clouds(const DrawContext& ctx, const SkyState& sky, eng::Vec2 camera) {
  // Negative counts become 0, and anything over MaxClouds is cut to it.
  const int count = std::clamp(sky.look.clouds, 0, MaxClouds);
  if (count == 0 || !ctx.textures) return;
  const eng::TextureId soft = ctx.textures->Bound(ctx.textures->Find("soft"));
  if (!soft) return;
  const float halfW = (ctx.right - ctx.left) * 0.5f, halfH = (ctx.top - ctx.bottom) * 0.5f;
  const float light = 0.35f + 0.65f * std::clamp(sky.sun, 0.0f, 1.0f);
  const eng::Color tone = eng::Color::LerpUnclamped(eng::Color::White(), sky.top, 0.25f) * light;
  const eng::Rgba c = ToRgba(tone, 0.85f);
  for (int i = 0; i < count; ++i) {
    const eng::Vec2 at = CloudAt(sky.look.seed, i, camera, halfW, halfH, ctx.now);
    const float size = 0.8f + 0.9f * Unit(sky.look.seed, i, 24);
    for (int p = 0; p < CloudPuffs; ++p) {
      // Puffs sit at -1.5, -0.5, 0.5 and 1.5 steps from the middle: for size 1 that is -0.825,
      // -0.275, 0.275 and 0.825. The outer two are smaller and the second is raised a little,
      // which breaks the even row.
      const float dx = (float(p) - 1.5f) * size * 0.55f;
      const float r = size * (p == 1 || p == 2 ? 1.0f : 0.7f);
      ctx.list->Sprite(ctx.view, soft, {at.x + dx, at.y + (p == 1 ? r * 0.2f : 0)}, {r * 2.2f, r * 1.6f},
                       eng::DrawStyle{c, DrawLayer::Sky, kCloudDepth});
    }
  }
}

}  // namespace quarn
