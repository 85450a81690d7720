/*
 * Parses recipes from JSON text, rasterizes them against a small fixed palette and checks chosen
 * pixels or the hash of the whole image. Parse and Draw carry each test from text to image, while
 * ArtBuild picks the variant, the palette bank and the swatch. Recipe coordinates have their
 * origin in the middle with y up, and one unit is 64 pixels here, whereas image rows count
 * downwards from the top.
 */
#include <gtest/gtest.h>

#include "engine/art/ArtRecipeParser.hpp"
#include "engine/art/SpriteRasterizer.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"

namespace eng {
namespace {

// A palette whose entries are easy to recognise: 1 red, 2 green, 3 blue, 17 yellow (bank 16's red).
ArtPalette TestPalette() {
  ArtPalette p;
  // Entry 0 is also the colour the outline test expects around its box.
  p.SetEntry(0, {10, 10, 10, 255});
  p.SetEntry(1, {255, 0, 0, 255});
  p.SetEntry(2, {0, 255, 0, 255});
  p.SetEntry(3, {0, 0, 255, 255});
  p.SetEntry(17, {255, 255, 0, 255});
  // The name skin gets this colour only in a build that asks for the swatch Ivy.
  p.SetSwatch("Ivy", {{"skin", Rgba{200, 150, 100, 255}}});
  return p;
}

ArtRecipe Parse(const std::string& text) {
  ArtRecipe r;
  std::string problem;
  // A failed parse marks the test as failed but does not stop it, so the recipe is returned as far
  // as it was filled.
  EXPECT_TRUE(ArtRecipeParser::ParseRecipe(Json::parse(text), "test.json", r, problem)) << problem;
  return r;
}

RgbaImage Draw(const ArtRecipe& r, ArtBuild b = {}) {
  // A named local, so that the palette outlives the rasterizer constructed from it.
  const ArtPalette palette = TestPalette();
  SpriteRasterizer raster(palette);
  RgbaImage img;
  raster.Rasterize(r, b, img);
  return img;
}

TEST(SpriteRasterizer, ACircleIsSolidInsideClearOutsideAndSoftOnItsRim) {
  // The radius is 16.5 pixels: 0.2578125 times 64.
  const RgbaImage img = Draw(Parse(R"({"name": "c", "outline": 0, "layers": [
      {"shape": "circle", "r": 0.2578125, "fill": 1}]})"));
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.height, 64);
  EXPECT_EQ(img.At(32, 32), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(img.At(2, 2).a, 0);
  // The rim runs through the centre of pixel 48 (16.5 px right of the middle): about half covered.
  const uint8_t rim = img.At(48, 32).a;
  EXPECT_GT(rim, 100);
  EXPECT_LT(rim, 150);
  // The centre of pixel 45 lies 13.5 pixels from the middle, well inside the radius; that of pixel
  // 50 lies 18.5 away, outside it.
  EXPECT_EQ(img.At(45, 32).a, 255);
  EXPECT_EQ(img.At(50, 32).a, 0);
}

TEST(SpriteRasterizer, TheOutlinePassRimsTheShapeInTheOutlineColour) {
  const RgbaImage img = Draw(Parse(R"({"name": "c", "outline": 2, "layers": [
      {"shape": "box", "size": [0.5, 0.5], "fill": 2}]})"));
  EXPECT_EQ(img.At(32, 32), (Rgba{0, 255, 0, 255}));
  // The box spans pixels 16..47; one pixel outside it is outline, five pixels out is clear.
  EXPECT_EQ(img.At(48, 32), (Rgba{10, 10, 10, 255}));
  EXPECT_EQ(img.At(32, 15), (Rgba{10, 10, 10, 255}));
  EXPECT_EQ(img.At(52, 32).a, 0);
}

TEST(SpriteRasterizer, GradientsBanksSwatchesAndBlendsPickTheRightColours) {
  // The gradient runs from y 0.5, the top edge, to -0.5, the bottom edge. The erasing circle comes
  // after the box because it has to cut into what is already drawn.
  const ArtRecipe r = Parse(R"({"name": "g", "outline": 0, "size": [1, 1], "layers": [
      {"shape": "box", "size": [1, 1], "fill": {"linear": [1, 3], "from": [0, 0.5], "to": [0, -0.5]}},
      {"shape": "circle", "r": 0.1, "fill": 0, "blend": "erase"},
      {"shape": "circle", "at": [0.3, 0.3], "r": 0.05, "fill": "skin"}]})");
  const RgbaImage img = Draw(r, {0, 0, "Ivy"});
  EXPECT_GT(img.At(10, 1).r, 240);   // top: red
  EXPECT_GT(img.At(10, 62).b, 240);  // bottom: blue
  EXPECT_EQ(img.At(32, 32).a, 0);    // erased hole
  // An offset of 0.3 is 19.2 pixels, so the circle is centred at about 51.2, 12.8.
  EXPECT_EQ(img.At(51, 12), (Rgba{200, 150, 100, 255}));
  // The bank is added to numbered inks, while skin still comes from the swatch.
  const RgbaImage halloween = Draw(r, {0, 16, "Ivy"});
  EXPECT_GT(halloween.At(10, 1).g, 240);  // entry 1 + 16: yellow
  // Created only now, so that the count below covers this one drawing.
  TestLog log;
  const RgbaImage unknownSwatch = Draw(r, {0, 0, "Nobody"});
  EXPECT_EQ(unknownSwatch.At(51, 12), ArtPalette::kMissing);
  // The circle covers many pixels, yet the missing name is reported once.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(SpriteRasterizer, QuarterTurnsMoveATopPieceToEachSide) {
  // The strip covers y 0.4 to 0.5, roughly the top six rows.
  const ArtRecipe r = Parse(R"({"name": "side", "rotations": true, "outline": 0, "layers": [
      {"shape": "box", "at": [0, 0.45], "size": [1, 0.1], "fill": 1}]})");
  // Setting rotations yields four variants, and the variant number is then the count of clockwise
  // quarter turns.
  ASSERT_EQ(r.variants, 4);
  const RgbaImage top = Draw(r, {0, 0, {}}), right = Draw(r, {1, 0, {}}), down = Draw(r, {2, 0, {}}),
                  left = Draw(r, {3, 0, {}});
  EXPECT_EQ(top.At(32, 1).a, 255);
  EXPECT_EQ(top.At(62, 32).a, 0);
  EXPECT_EQ(right.At(62, 32).a, 255);
  EXPECT_EQ(right.At(32, 1).a, 0);
  EXPECT_EQ(down.At(32, 62).a, 255);
  EXPECT_EQ(left.At(1, 32).a, 255);
}

TEST(SpriteRasterizer, MirrorRepeatAndVariantsPlaceCopies) {
  const ArtRecipe r = Parse(R"({"name": "m", "variants": 2, "outline": 0, "layers": [
      {"shape": "circle", "at": [-0.3, 0.3], "r": 0.05, "fill": 1, "mirror": true, "repeat": 2, "step": [0, -0.6]},
      {"shape": "box", "size": [0.1, 0.1], "fill": 2, "variant": 1}]})");
  const RgbaImage a = Draw(r, {0, 0, {}}), b = Draw(r, {1, 0, {}});
  // Mirroring adds a copy at x 0.3 and the second repeat moves both down by 0.6, which makes four
  // circles 19.2 pixels from the middle on each axis.
  for (auto [x, y] : {std::pair{13, 13}, {51, 13}, {13, 51}, {51, 51}})
    EXPECT_EQ(a.At(x, y).a, 255) << x << "," << y;
  // The green box belongs to variant 1, so the middle of variant 0 stays clear.
  EXPECT_EQ(a.At(32, 32).a, 0);
  EXPECT_EQ(b.At(32, 32), (Rgba{0, 255, 0, 255}));
}

TEST(SpriteRasterizer, TheSameRecipeAlwaysGivesTheSamePixels) {
  const std::string text = R"({"name": "n", "seed": 5, "layers": [
      {"shape": "box", "size": [0.9, 0.9], "fill": {"ink": 2, "noise": {"scale": 9, "amount": 0.4}}},
      {"shape": "circle", "r": 0.05, "fill": 1, "repeat": 5, "step": [0.1, 0], "jitter": 0.05}]})";
  const ArtRecipe r = Parse(text);
  // Each Draw makes its own palette and rasterizer, so equal hashes depend on the recipe and build
  // alone.
  EXPECT_EQ(Draw(r).Hash(), Draw(r).Hash());
  ArtRecipe other = r;
  other.seed = 6;
  EXPECT_NE(Draw(r).Hash(), Draw(other).Hash());  // the seed moves the noise and the jitter
}

}  // namespace
}  // namespace eng
