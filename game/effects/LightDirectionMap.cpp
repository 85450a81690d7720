/*
 * Accumulates, on a grid of half-unit texels, the direction and strength of the light arriving at
 * each place. A build runs in order: Begin sizes and clears the grid, AddLight sums each light
 * into it, and Bleed then fills dark texels next to lit ones. The lookups read the result by world
 * point or by texel. An empty grid is valid: adding and bleeding do nothing, and point lookups
 * give zero.
 */
#include "game/effects/LightDirectionMap.hpp"

#include <algorithm>
#include <cmath>

#include "game/effects/LightCircle.hpp"

namespace quarn {

namespace {
// Positive when p lies to the left of the line from a to b, negative to the right, zero on it.
float Cross(eng::Vec2 a, eng::Vec2 b, eng::Vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

uint8_t Byte(float v) {
  return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

LightDirectionMap::LightDirectionMap() {
  texels_.reserve(MaxTexels);
  scratch_.reserve(MaxTexels);
}

void LightDirectionMap::Begin(float left, float bottom, float width, float height) {
  const int unit = TexelsPerUnit;
  // A width of 20.3 units needs 40.6 texels and gets 41. The cap of 128 covers 64 units, so a
  // wider view is mapped only from its left edge that far.
  width_ = std::clamp(int(std::ceil(width * float(unit))), 0, 128);
  height_ = std::clamp(int(std::ceil(height * float(unit))), 0, 128);
  // Both sides go to zero together because Empty looks at the width alone.
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  left_ = left, bottom_ = bottom;
  texels_.assign(size_t(width_ * height_), Texel{});
  ++builds_;
}

// Inside one of the fan's triangles (the light's own vertex 0 and two neighbours on its outline).
bool LightDirectionMap::InFan(const LightCircle& light, eng::Vec2 d) {
  const int n = light.VertexCount();
  if (n <= 1 || light.IndexCount() < 3) return true;  // no fan yet: an open circle
  for (int i = 0; i + 2 < light.IndexCount(); i += 3) {
    const int a = light.Index(i), b = light.Index(i + 1), c = light.Index(i + 2);
    // A triangle with three equal indices must be skipped: its cross products are all zero, which
    // the test below would take as inside for every point.
    if (a >= n || b >= n || c >= n || (a == b && b == c)) continue;
    const eng::Vec2 pa = light.Vertex(a), pb = light.Vertex(b), pc = light.Vertex(c);
    const float ab = Cross(pa, pb, d), bc = Cross(pb, pc, d), ca = Cross(pc, pa, d);
    // Accepting all signs positive or all negative makes the test independent of the winding.
    if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return true;
  }
  return false;
}

void LightDirectionMap::AddLight(eng::Vec2 at, const LightCircle& light) {
  if (Empty()) return;
  const float range = light.VertexCount() > 1 ? light.Range() : light.maxRange;
  if (range <= 0 || light.Intensity <= 0) return;
  const float step = 1.0f / float(TexelsPerUnit);
  // The light's square is clipped to the grid, so a light far outside gives an empty loop. The
  // corners of the square are rejected by the distance test.
  const int x0 = std::max(0, int((at.x - range - left_) / step)),
            x1 = std::min(width_ - 1, int((at.x + range - left_) / step));
  const int y0 = std::max(0, int((at.y - range - bottom_) / step)),
            y1 = std::min(height_ - 1, int((at.y + range - bottom_) / step));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const eng::Vec2 p{left_ + (float(x) + 0.5f) * step, bottom_ + (float(y) + 0.5f) * step};
      const eng::Vec2 d{p.x - at.x, p.y - at.y};
      const float distance = std::hypot(d.x, d.y);
      if (distance >= range || !InFan(light, d)) continue;
      const float reach = 1.0f - distance / range;
      // Strength falls off with the square: at 3 units from a light of range 6 and full intensity,
      // reach is 0.5 and the weight 0.25.
      const float w = std::min(light.Intensity, 1.0f) * reach * reach;
      Texel& t = texels_[size_t(y * width_ + x)];
      // d points away from the light, hence the subtraction. A texel centred on the light has no
      // direction but still gains strength.
      if (distance > 1e-4f) t.x -= d.x / distance * w, t.y -= d.y / distance * w;
      t.strength += w;
    }
}

void LightDirectionMap::Bleed(int passes) {
  for (int pass = 0; pass < passes && !Empty(); ++pass) {
    // Neighbours are read from texels_ while results go to scratch_, so light spreads exactly one
    // texel per pass whatever the scan order.
    scratch_ = texels_;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        Texel& t = scratch_[size_t(y * width_ + x)];
        if (t.strength > 0) continue;
        Texel sum;
        int lit = 0;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
          const Texel& n = texels_[size_t(ny * width_ + nx)];
          if (n.strength <= 0) continue;
          sum.x += n.x, sum.y += n.y, sum.strength += n.strength;
          ++lit;
        }
        if (lit == 0) continue;
        // Dividing by the count and halving in one factor: neighbours of 0.4 and 0.2 sum to 0.6,
        // and times 0.25 that gives 0.15.
        const float k = 0.5f / float(lit);
        t = {sum.x * k, sum.y * k, sum.strength * k};
      }
    std::swap(texels_, scratch_);
  }
}

const LightDirectionMap::Texel* LightDirectionMap::Find(eng::Vec2 p) const {
  if (Empty()) return nullptr;
  // Rounding down matters just outside the left or bottom edge, where truncation would give 0 and
  // wrongly hit the first texel.
  const int x = int(std::floor((p.x - left_) * float(TexelsPerUnit)));
  const int y = int(std::floor((p.y - bottom_) * float(TexelsPerUnit)));
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
  return &At(x, y);
}

eng::Vec2 LightDirectionMap::DirectionAt(eng::Vec2 p) const {
  const Texel* t = Find(p);
  const float length = t ? std::hypot(t->x, t->y) : 0;
  // Equal lights on opposite sides cancel out, so the direction can be zero where the strength is
  // not.
  return length > 1e-6f ? eng::Vec2{t->x / length, t->y / length} : eng::Vec2{0, 0};
}

float LightDirectionMap::StrengthAt(eng::Vec2 p) const {
  const Texel* t = Find(p);
  return t ? t->strength : 0;
}

eng::Rgba LightDirectionMap::ColorAt(int x, int y) const {
  const Texel& t = At(x, y);
  const float length = std::hypot(t.x, t.y);
  const float dx = length > 1e-6f ? t.x / length : 0, dy = length > 1e-6f ? t.y / length : 0;
  return {Byte(0.5f + 0.5f * dx), Byte(0.5f + 0.5f * dy), Byte(t.strength), 255};
}

}  // namespace quarn
