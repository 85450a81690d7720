/*
 * Tints art sprites to follow the day cycle. Each drawn frame, Frame finds the cycle and Update
 * turns its palette into one ratio per entry and channel against the art's own colours. Of then
 * averages those ratios by the ink weights InksOf measured for the sprite. The weights are
 * measured again only when the art's build or sprite count changes, while the ratios are fresh
 * each frame. Frame runs one layer before the sky, so drawers of later layers read the current
 * frame's ratios.
 */
#include "game/effects/PaletteShade.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/art/ArtLibrary.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/render/Graphics.hpp"
#include "game/core/Game.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/world/WorldCustomizer.hpp"

namespace quarn {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint64_t kSearchFrames = 30;

// The shoelace sum, with the index wrapping round to close the outline. It is twice the area,
// signed by the winding, hence the absolute value and the half: a unit square sums to 2 and gives
// 1.
float PolygonArea(const std::vector<eng::Vec2>& p) {
  float twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const eng::Vec2 a = p[i], b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) * 0.5f;
}

float PathLength(const std::vector<eng::Vec2>& p) {
  float length = 0;
  for (size_t i = 1; i < p.size(); ++i) length += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
  return length;
}

// Roughly how much of the canvas one copy of a layer paints.
float LayerArea(const eng::ArtLayer& l) {
  float area = 0, rim = 0;
  switch (l.shape) {
    case eng::ArtShape::Circle:
      area = kPi * l.radius * l.radius, rim = 2 * kPi * l.radius;
      break;
    case eng::ArtShape::Ellipse:
      // The size is taken as the two half-axes, and the rim is an approximation that is exact for
      // a circle.
      area = kPi * l.size.x * l.size.y, rim = kPi * (l.size.x + l.size.y);
      break;
    case eng::ArtShape::Box:
      area = l.size.x * l.size.y, rim = 2 * (l.size.x + l.size.y);
      break;
    case eng::ArtShape::Capsule: {
      const float length = PathLength(l.points);
      // A band along the path plus one full disc for the two round ends.
      area = length * 2 * l.radius + kPi * l.radius * l.radius, rim = 2 * length + 2 * kPi * l.radius;
      break;
    }
    case eng::ArtShape::Triangle:
    case eng::ArtShape::Polygon:
      area = PolygonArea(l.points), rim = PathLength(l.points);
      break;
    case eng::ArtShape::Arc:
      // Angle times radius is the arc's length, with the angles in radians. Arcs and curves are
      // lines already, so they return before the stroke rule below.
      return std::abs(l.to - l.from) * l.radius * l.width;
    case eng::ArtShape::Bezier:
      return PathLength(l.points) * l.width;
  }
  // A stroked shape covers only its outline, but never more than its full area: a circle of radius
  // 1 with stroke 0.1 counts 0.63 instead of 3.14.
  return l.stroke > 0 ? std::min(area, rim * l.stroke) : area;
}

// The palette in force is in 0 to 1 and the base in bytes, so 0.5 over a base of 200 gives 127.5 /
// 200 = 0.64. A multiply tint can only darken, so brighter colours stop at 1, and a zero channel
// stays zero whatever the tint.
float Ratio(float now, uint8_t base) {
  return base == 0 ? 1.0f : std::clamp(now * 255.0f / float(base), 0.0f, 1.0f);
}

uint8_t Byte(float v) {
  return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

PaletteShade::PaletteShade(eng::Engine& engine) : engine_(engine) {
  for (auto& r : ratio_) r = {1, 1, 1};
  // Before the world's drawers, on every frame that is drawn.
  engine.GetGraphics().AddDrawer(DrawLayer::Sky - 1, [this] { Frame(); });
}

PaletteShade::Inks PaletteShade::InksOf(const eng::ArtRecipe& recipe, int bank, int variant) {
  std::array<float, Entries> by{};
  float other = 0;
  // The floor keeps a recipe without a size from capping all its weights to zero.
  const float canvas = std::max(recipe.size.x * recipe.size.y, 1e-3f);
  const auto add = [&](const eng::ArtInk& ink, float w) {
    // Indices below 16 move with the tower bank and the rest are absolute: index 3 in bank 16
    // becomes entry 19, while index 20 stays 20.
    const int entry = ink.index < 16 ? ink.index + bank : ink.index;
    if (ink.kind == eng::ArtInk::Kind::Index && entry >= 0 && entry < Entries)
      by[size_t(entry)] += w;
    else
      other += w;
  };
  for (const eng::ArtLayer& l : recipe.layers) {
    if (l.blend == eng::ArtBlend::Erase) continue;
    if (l.onlyBank >= 0 && l.onlyBank != bank) continue;
    if (!recipe.rotations && l.onlyVariant >= 0 && l.onlyVariant != variant) continue;
    const float copies = float(std::max(1, l.repeat)) * (l.mirror ? 2.0f : 1.0f);
    // A layer counts for at most the whole canvas, however many copies it has. Overlaps between
    // layers are not subtracted, so the weights are relative shares and Of divides by their total.
    const float w = std::min(LayerArea(l) * copies, canvas) * std::clamp(l.alpha, 0.0f, 1.0f);
    if (w <= 0) continue;
    if (l.fill.kind == eng::ArtFillKind::Solid) {
      add(l.fill.a, w);
    } else {
      // A fill of two colours is split evenly between them.
      add(l.fill.a, w * 0.5f);
      add(l.fill.b, w * 0.5f);
    }
  }
  Inks inks;
  inks.other = other;
  for (int n = 0; n < MaxInks; ++n) {
    // Takes the heaviest entry left and then zeroes it, so the next pass finds the runner-up. The
    // weights come out in falling order.
    const auto most = std::max_element(by.begin(), by.end());
    if (*most <= 0) break;
    inks.entry[size_t(n)] = uint8_t(most - by.begin());
    inks.weight[size_t(n)] = *most;
    inks.count = n + 1;
    *most = 0;
  }
  for (float rest : by) inks.other += rest;  // the small ones left out keep their colours
  return inks;
}

void PaletteShade::Update(const WorldCustomizer* cycle, const eng::ArtLibrary& art) {
  active_ = cycle && !cycle->DayKeyframes.empty();
  if (!active_) return;
  const eng::ArtPalette& own = art.Palette();
  for (int k = 0; k < Entries; ++k) {
    const eng::Rgba base = own.Entry(k, 0);
    const eng::Color now = cycle->PaletteTarget[size_t(k)];
    ratio_[size_t(k)] = {Ratio(now.r, base.r), Ratio(now.g, base.g), Ratio(now.b, base.b)};
  }
  // Only the inks can be kept from frame to frame, so this exit has to come after the ratios.
  if (builtFrom_ == art.BuildCount() && int(sprites_.size()) == art.SpriteCount()) return;
  builtFrom_ = art.BuildCount();
  sprites_.assign(size_t(art.SpriteCount()), Inks{});
  for (int id = 0; id < art.SpriteCount(); ++id) {
    const eng::ArtSprite& s = art.Sprite(id);
    // Fallback sprites and those without a recipe keep empty inks, which Of leaves untinted.
    if (const eng::ArtRecipe* recipe = s.fallback ? nullptr : art.FindRecipe(s.name))
      sprites_[size_t(id)] = InksOf(*recipe, s.bank, s.variant);
  }
}

eng::Rgba PaletteShade::Of(int sprite) const {
  if (!active_ || sprite < 0 || size_t(sprite) >= sprites_.size()) return {};
  const Inks& inks = sprites_[size_t(sprite)];
  if (inks.count == 0) return {};
  // What the palette does not hold counts with ratio 1. An entry of weight 3 at ratio 0.5 beside 1
  // of other gives (1 + 1.5) / 4 = 0.625, so byte 159. The total is above zero because a counted
  // ink has a positive weight.
  float r = inks.other, g = inks.other, b = inks.other, total = inks.other;
  for (int n = 0; n < inks.count; ++n) {
    const std::array<float, 3>& k = ratio_[inks.entry[size_t(n)]];
    const float w = inks.weight[size_t(n)];
    r += k[0] * w, g += k[1] * w, b += k[2] * w, total += w;
  }
  return {Byte(r / total), Byte(g / total), Byte(b / total), 255};
}

eng::Rgba PaletteShade::OfEntry(int entry) const {
  if (!active_ || entry < 0 || entry >= Entries) return {};
  const std::array<float, 3>& k = ratio_[size_t(entry)];
  return {Byte(k[0]), Byte(k[1]), Byte(k[2]), 255};
}

// The game's day cycle, else one in the scene (looked for now and then while there is none).
const WorldCustomizer* PaletteShade::Find() {
  // While a game exists its customizer is final, even when null; the scene is not searched.
  if (Game::HasInstance()) return Game::Instance().CurrentCustomizer.Get();
  if (!found_ && (lastSearch_ == 0 || engine_.FrameCount() >= lastSearch_ + kSearchFrames)) {
    // Zero means not searched yet, so a search on frame 0 is stored as 1 and the next may come at
    // frame 31.
    lastSearch_ = std::max<uint64_t>(1, engine_.FrameCount());
    found_ = engine_.FindFirstLive<WorldCustomizer>();
  }
  return found_.Get();
}

void PaletteShade::Frame() {
  Update(Find(), engine_.GetGraphics().Art());
}

}  // namespace quarn
