#pragma once
#include <string>
#include <vector>

#include "engine/art/ArtPalette.hpp"
#include "engine/art/ArtRecipe.hpp"
#include "engine/art/RgbaImage.hpp"

namespace eng {

// Which copy of a recipe to build: the variant (or quarter turn, for rotating recipes), the palette
// bank and the named-colour swatch.
struct ArtBuild {
  int variant = 0;
  int bank = 0;
  std::string swatch;
};

// Turns a recipe into pixels on the CPU: each layer's coverage from its signed distance (analytic
// anti-aliasing), filled with a solid colour or gradient, optionally modulated by seeded value noise,
// composited in premultiplied colour; then the outline pass puts a dark rim of `outline` pixels
// behind everything drawn. The result depends on nothing but the recipe, the palette and the build.
class SpriteRasterizer {
 public:
  static constexpr int kPixelsPerUnit = 64;

  explicit SpriteRasterizer(const ArtPalette& palette) : palette_(palette) {}

  void Rasterize(const ArtRecipe& recipe, const ArtBuild& build, RgbaImage& out);

  static int PixelSize(float units) {
    return units * kPixelsPerUnit < 1 ? 1 : int(units * kPixelsPerUnit + 0.5f);
  }
  // The signed distance of one layer's primitive at a point of its own frame.
  static float ShapeDistance(const ArtLayer& layer, Vec2 p);

 private:
  struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
  };
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // inclusive-exclusive pixel range
  };

  Rgba Resolve(const ArtInk& ink, const ArtRecipe& recipe, const ArtBuild& build) const;
  void DrawLayer(const ArtRecipe& recipe, const ArtBuild& build, size_t index);
  void Outline(const ArtRecipe& recipe, const ArtBuild& build);
  Vec2 Sample(int x, int y) const;
  Box Bounds(const ArtLayer& layer, Vec2 offset, bool mirrored) const;

  const ArtPalette& palette_;
  int width_ = 0, height_ = 0;
  Vec2 size_;
  int turns_ = 0;
  std::vector<Colour> accum_;
  std::vector<float> coverage_;
};

}  // namespace eng
