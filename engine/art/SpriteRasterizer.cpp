/*
 * Draws one build of a recipe, a variant, bank and swatch, into an RgbaImage. Rasterize sizes the
 * canvas and runs DrawLayer bottom to top; each layer gathers its shape in coverage_, then blends
 * its fill into accum_, which holds colour multiplied by alpha. Outline adds the rim behind the
 * result, and Rasterize divides the alpha out again for the image. coverage_ is shared scratch
 * space that has to be all zero whenever a layer starts.
 */
#include "engine/art/SpriteRasterizer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/art/Sdf.hpp"
#include "engine/art/ValueNoise.hpp"
#include "engine/base/Log.hpp"

namespace eng {

namespace {
constexpr float kPixel = 1.0f / float(SpriteRasterizer::kPixelsPerUnit);

// A turn by an angle whose cosine and sine are given (worked out once per layer, not per pixel).
Vec2 Rotate(Vec2 v, float c, float s) {
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Channel(uint8_t v) {
  return float(v) / 255.0f;
}

// The clamp matters because noise can push a channel above 1; adding 0.5 rounds to the nearest
// step.
uint8_t Byte(float v) {
  return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The local extent of a primitive around which its pixels can lie, before rotation.
void LocalExtent(const ArtLayer& l, Vec2& lo, Vec2& hi) {
  switch (l.shape) {
    case ArtShape::Circle:
      lo = l.centre - Vec2{l.radius, l.radius};
      hi = l.centre + Vec2{l.radius, l.radius};
      break;
    case ArtShape::Arc: {
      // Takes the whole circle even for a short arc, which is larger than needed but never cuts
      // it.
      const float r = l.radius + l.width * 0.5f;
      lo = l.centre - Vec2{r, r};
      hi = l.centre + Vec2{r, r};
      break;
    }
    case ArtShape::Ellipse:
      lo = l.centre - l.size;
      hi = l.centre + l.size;
      break;
    case ArtShape::Box:
      lo = l.centre - l.size * 0.5f;
      hi = l.centre + l.size * 0.5f;
      break;
    default: {
      lo = hi = l.points.empty() ? l.centre : l.points[0];
      for (Vec2 p : l.points) {
        lo = Vec2::Min(lo, p);
        hi = Vec2::Max(hi, p);
      }
      const float grow = l.shape == ArtShape::Capsule  ? l.radius
                         : l.shape == ArtShape::Bezier ? l.width * 0.5f
                                                       : 0;
      lo -= Vec2{grow, grow};
      hi += Vec2{grow, grow};
    }
  }
  // A stroke straddles the edge, so half its width lies outside the shape.
  const float s = l.stroke * 0.5f;
  lo -= Vec2{s, s};
  hi += Vec2{s, s};
}
}  // namespace

// Expects the point counts the parser enforces; a layer built by hand with fewer points would be
// read past its end.
float SpriteRasterizer::ShapeDistance(const ArtLayer& l, Vec2 p) {
  switch (l.shape) {
    case ArtShape::Circle:
      return Sdf::Circle(p, l.centre, l.radius);
    case ArtShape::Ellipse:
      return Sdf::Ellipse(p, l.centre, l.size);
    case ArtShape::Box:
      return Sdf::RoundedBox(p, l.centre, l.size * 0.5f, l.radius);
    case ArtShape::Capsule:
      return Sdf::Capsule(p, l.points[0], l.points[1], l.radius);
    case ArtShape::Triangle:
      return Sdf::Triangle(p, l.points[0], l.points[1], l.points[2]);
    case ArtShape::Polygon:
      return Sdf::Polygon(p, l.points);
    case ArtShape::Arc:
      return Sdf::Arc(p, l.centre, l.radius, l.from, l.to, l.width);
    case ArtShape::Bezier:
      return Sdf::Bezier(p, l.points, l.width);
  }
  return Sdf::kEmpty;
}

// Maps a pixel's centre to recipe units, with rows counting down and y pointing up. On variant 1
// of a turned recipe the right edge (0.5, 0) samples (0, 0.5), so art drawn for the top appears on
// the right.
Vec2 SpriteRasterizer::Sample(int x, int y) const {
  Vec2 p{(float(x) + 0.5f) * kPixel - size_.x * 0.5f, size_.y * 0.5f - (float(y) + 0.5f) * kPixel};
  // A quarter turn clockwise of the picture samples the recipe a quarter turn counter-clockwise.
  for (int i = 0; i < turns_; ++i) p = {-p.y, p.x};
  return p;
}

// Gives the pixel range a copy can touch, clipped to the canvas. It may be too large but must not
// be too small, since pixels outside it are not tested. A copy wholly off the canvas yields an
// empty range.
SpriteRasterizer::Box SpriteRasterizer::Bounds(const ArtLayer& l, Vec2 offset, bool mirrored) const {
  // The box below is worked out in recipe space without the turn, so turned variants scan the
  // whole canvas.
  if (turns_ != 0) return {0, 0, width_, height_};
  Vec2 lo, hi;
  LocalExtent(l, lo, hi);
  if (l.rotation != 0) {
    const Vec2 a = lo - l.centre, b = hi - l.centre;
    // A circle about the centre holds the extent at any angle; adding the two largest squared
    // corner distances overestimates its radius.
    const float r = std::sqrt(std::max(a.SqrLength(), b.SqrLength()) +
                              std::max(Vec2{a.x, b.y}.SqrLength(), Vec2{b.x, a.y}.SqrLength()));
    lo = l.centre - Vec2{r, r};
    hi = l.centre + Vec2{r, r};
  }
  lo += offset;
  hi += offset;
  // Mirroring comes after the offset, as in DrawLayer, so the copy moves to the other side
  // together with its offset. Negating x swaps the two ends.
  if (mirrored) {
    const float x0 = -hi.x, x1 = -lo.x;
    lo.x = x0;
    hi.x = x1;
  }
  const float margin = 2 * kPixel;
  Box box;
  box.x0 = std::max(0, int(std::floor((lo.x - margin + size_.x * 0.5f) / kPixel)));
  box.x1 = std::min(width_, int(std::ceil((hi.x + margin + size_.x * 0.5f) / kPixel)));
  box.y0 = std::max(0, int(std::floor((size_.y * 0.5f - hi.y - margin) / kPixel)));
  box.y1 = std::min(height_, int(std::ceil((size_.y * 0.5f - lo.y + margin) / kPixel)));
  return box;
}

// Runs per layer or outline, not per pixel, so a missing colour does not flood the log.
Rgba SpriteRasterizer::Resolve(const ArtInk& ink, const ArtRecipe& recipe, const ArtBuild& build) const {
  switch (ink.kind) {
    case ArtInk::Kind::Index:
      return palette_.Entry(ink.index, build.bank);
    case ArtInk::Kind::Literal:
      return ink.literal;
    case ArtInk::Kind::Named:
      if (const ArtPalette::Swatch* s = palette_.FindSwatch(build.swatch)) {
        auto it = s->find(ink.name);
        if (it != s->end()) return it->second;
      }
      Log::Warning("Art recipe " + recipe.file + ": \"" + recipe.name + "\" names the colour \"" + ink.name +
                   "\" that swatch \"" + build.swatch + "\" lacks");
      return ArtPalette::kMissing;
  }
  return ArtPalette::kMissing;
}

void SpriteRasterizer::DrawLayer(const ArtRecipe& recipe, const ArtBuild& build, size_t index) {
  const ArtLayer& l = recipe.layers[index];
  if (l.onlyVariant >= 0 && l.onlyVariant != build.variant) return;
  if (l.onlyBank >= 0 && l.onlyBank != build.bank) return;
  // The seed leaves out the bank, so copies are scattered alike in every colouring, while variants
  // and layers are seeded separately.
  const ValueNoise jitterNoise(recipe.seed * 7919u + uint32_t(build.variant) * 104729u +
                               uint32_t(index) * 31u);
  // Starts inside out so that the first box replaces it; it grows to the union of all copies, the
  // area the fill pass colours and clears.
  Box all{width_, height_, 0, 0};
  const float turnCos = std::cos(-l.rotation), turnSin = std::sin(-l.rotation);
  for (int i = 0; i < l.repeat; ++i) {
    Vec2 offset = l.step * float(i);
    if (l.jitter > 0)
      offset += Vec2{jitterNoise.Lattice(i, 0) * 2 - 1, jitterNoise.Lattice(i, 1) * 2 - 1} * l.jitter;
    for (int m = 0; m < (l.mirror ? 2 : 1); ++m) {
      const Box box = Bounds(l, offset, m == 1);
      all = {std::min(all.x0, box.x0), std::min(all.y0, box.y0), std::max(all.x1, box.x1),
             std::max(all.y1, box.y1)};
      for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
          Vec2 q = Sample(x, y);
          // Undoes the placement in reverse order, mirror, then offset, then rotation, so the
          // distance is taken to the shape as written in the recipe.
          if (m == 1) q.x = -q.x;
          q -= offset;
          if (l.rotation != 0) q = l.centre + Rotate(q - l.centre, turnCos, turnSin);
          float d = ShapeDistance(l, q);
          if (l.stroke > 0) d = std::abs(d) - l.stroke * 0.5f;
          float& c = coverage_[size_t(y) * size_t(width_) + size_t(x)];
          // Copies merge by maximum, so where they overlap a translucent layer does not become
          // denser.
          c = std::max(c, Sdf::Coverage(d, kPixel));
        }
    }
  }
  const Rgba a = Resolve(l.fill.a, recipe, build);
  const Rgba b = l.fill.kind == ArtFillKind::Solid ? a : Resolve(l.fill.b, recipe, build);
  const ValueNoise noise(recipe.seed * 2654435761u + uint32_t(build.variant) * 40503u + uint32_t(index));
  const ArtFill& f = l.fill;
  const Vec2 axis = f.to - f.from;
  const float axisLen2 = std::max(axis.SqrLength(), 1e-8f);
  for (int y = all.y0; y < all.y1; ++y)
    for (int x = all.x0; x < all.x1; ++x) {
      float& cov = coverage_[size_t(y) * size_t(width_) + size_t(x)];
      if (cov <= 0) continue;
      // The fill is sampled in sprite coordinates without offset, mirror or layer rotation, so one
      // gradient or noise field runs across all copies.
      const Vec2 p = Sample(x, y);
      float t = 0;
      if (f.kind == ArtFillKind::Linear) t = std::clamp(Vec2::Dot(p - f.from, axis) / axisLen2, 0.0f, 1.0f);
      if (f.kind == ArtFillKind::Radial) t = std::clamp((p - f.centre).Length() / f.radius, 0.0f, 1.0f);
      float r = Channel(a.r) + (Channel(b.r) - Channel(a.r)) * t;
      float g = Channel(a.g) + (Channel(b.g) - Channel(a.g)) * t;
      float bl = Channel(a.b) + (Channel(b.b) - Channel(a.b)) * t;
      const float inkAlpha = Channel(a.a) + (Channel(b.a) - Channel(a.a)) * t;
      if (f.noiseScale > 0) {
        // Maps a noise value of 0..1 to a factor around 1: an amount of 0.15 gives 0.85 to 1.15.
        const float k = 1 + f.noiseAmount * (noise.Fractal(p * f.noiseScale, f.noiseOctaves) * 2 - 1);
        r *= k, g *= k, bl *= k;
      }
      const float k = cov * l.alpha * inkAlpha * (f.fade ? 1 - t : 1);
      cov = 0;  // leave the buffer clear for the next layer
      Colour& d = accum_[size_t(y) * size_t(width_) + size_t(x)];
      switch (l.blend) {
        case ArtBlend::Normal:
          d = {r * k + d.r * (1 - k), g * k + d.g * (1 - k), bl * k + d.b * (1 - k), k + d.a * (1 - k)};
          break;
        case ArtBlend::Add:  // brightens what is there, never paints outside it
          // Alpha is left alone and the colour is capped at it, which keeps the premultiplied
          // value valid.
          d.r = std::min(d.a, d.r + r * k * d.a);
          d.g = std::min(d.a, d.g + g * k * d.a);
          d.b = std::min(d.a, d.b + bl * k * d.a);
          break;
        case ArtBlend::Erase:
          d = {d.r * (1 - k), d.g * (1 - k), d.b * (1 - k), d.a * (1 - k)};
          break;
      }
    }
}

void SpriteRasterizer::Outline(const ArtRecipe& recipe, const ArtBuild& build) {
  const float radius = recipe.outline;
  if (radius <= 0) return;
  const Rgba ink = Resolve(recipe.outlineInk, recipe, build);
  const int reach = int(std::ceil(radius + 0.5f));
  // Dilate the alpha over a disc whose rim is anti-aliased like any other edge.
  for (size_t i = 0; i < coverage_.size(); ++i) coverage_[i] = accum_[i].a;
  std::vector<float>& dilated = coverage_;
  // The search needs the untouched alpha; reading from the buffer being written would let the rim
  // spread from pixel to pixel.
  std::vector<float> alpha(coverage_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      float best = alpha[size_t(y) * size_t(width_) + size_t(x)];
      // A fully opaque pixel cannot grow, and its own value is already in the buffer.
      if (best >= 1) continue;
      for (int dy = -reach; dy <= reach; ++dy) {
        const int sy = y + dy;
        if (sy < 0 || sy >= height_) continue;
        for (int dx = -reach; dx <= reach; ++dx) {
          const int sx = x + dx;
          if (sx < 0 || sx >= width_) continue;
          // With a radius of 2, neighbours 1 pixel away count fully, those 2 away by half and
          // those 2.5 or more away not at all.
          const float w = std::clamp(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
          best = std::max(best, alpha[size_t(sy) * size_t(width_) + size_t(sx)] * w);
        }
      }
      dilated[size_t(y) * size_t(width_) + size_t(x)] = best;
    }
  const float r = Channel(ink.r), g = Channel(ink.g), b = Channel(ink.b);
  for (size_t i = 0; i < accum_.size(); ++i) {
    Colour& d = accum_[i];
    // Fills only what the sprite leaves open: alpha 0.25 under a full rim takes 0.75 of ink and
    // ends at 1.
    const float k = dilated[i] * (1 - d.a);  // the rim goes behind the sprite
    d = {d.r + r * k, d.g + g * k, d.b + b * k, d.a + k};
    dilated[i] = 0;
  }
}

void SpriteRasterizer::Rasterize(const ArtRecipe& recipe, const ArtBuild& build, RgbaImage& out) {
  size_ = recipe.size;
  width_ = PixelSize(size_.x);
  height_ = PixelSize(size_.y);
  // Brings any variant number into 0..3, so that -1 becomes 3 quarter turns.
  turns_ = recipe.rotations ? ((build.variant % 4) + 4) % 4 : 0;
  // Both buffers are set up anew for each build, so one rasterizer can draw recipes of different
  // sizes in turn.
  accum_.assign(size_t(width_) * size_t(height_), Colour{});
  coverage_.assign(accum_.size(), 0.0f);
  for (size_t i = 0; i < recipe.layers.size(); ++i) DrawLayer(recipe, build, i);
  Outline(recipe, build);
  out.Resize(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Colour& c = accum_[size_t(y) * size_t(width_) + size_t(x)];
      // Avoids dividing by zero; Resize has already left these pixels clear.
      if (c.a <= 0) continue;
      out.Set(x, y, {Byte(c.r / c.a), Byte(c.g / c.a), Byte(c.b / c.a), Byte(c.a)});
    }
}

}  // namespace eng
