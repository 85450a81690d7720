/*
 * Draws small textures and atlas sprites into an offscreen 64 by 64 software renderer and compares
 * single pixels. The fixture creates the renderer, a four-colour texture and a view; a test then
 * fills the draw list, renders it once and reads pixels back. The atlas test also takes an
 * ArtLibrary through its order of work: add recipes, build, upload to an output, then draw or
 * write the pages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/art/ArtLibrary.hpp"
#include "engine/backend/headless/NullRenderOut.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/base/Json.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {
namespace {

// Packed as alpha, red, green, blue from the highest byte down, the form in which ReadPixels
// results are compared.
constexpr uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF, White = 0xFFFFFFFF;

// Atlas sprites drawn turned and mirrored through the software renderer: 8 pixels per unit.
class SpriteDrawTest : public testing::Test {
 protected:
  void SetUp() override {
    renderer = SdlRenderer::CreateOffscreen(64, 64, engine.Text());
    ASSERT_NE(renderer, nullptr);
    // Four RGBA texels, row by row: red and green on top, blue and white below.
    const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    quad = renderer->CreateTexture(2, 2, texels);
    // A half height of 4 units over 64 pixels gives the 8 pixels per unit. The origin lands on
    // pixel 32, 32 and y points up, so a sprite at -2, 2 is centred on pixel 16, 16.
    view = list.AddView(OrthoView{{0, 0}, 4.0f, 0.0f, 0, 0, 64, 64, true, {0, 0, 0, 255}});
  }
  // Reads the whole frame back on each call; x and y count from the top left corner.
  uint32_t Pixel(int x, int y) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer->ReadPixels(px, w, h));
    return px[size_t(y) * size_t(w) + size_t(x)];
  }

  // Declared before the renderer, which is created with engine.Text(), so the renderer is
  // destroyed first.
  Engine engine;
  std::unique_ptr<SdlRenderer> renderer;
  DrawList list;
  TextureId quad = 0;
  int view = 0;
};

TEST_F(SpriteDrawTest, MirroredAndQuarterTurnedSpritesMoveTheirTexels) {
  const DrawStyle style{{255, 255, 255, 255}, 0, 0};
  list.SpriteTurned(view, quad, {-2, 2}, {2, 2}, 0, true, style);   // mirrored: red top-right
  list.SpriteTurned(view, quad, {2, 2}, {2, 2}, 90, false, style);  // a quarter turn counter-clockwise
  renderer->Render(list);
  EXPECT_EQ(Pixel(12, 12), Green);
  EXPECT_EQ(Pixel(20, 12), Red);
  EXPECT_EQ(Pixel(12, 20), White);
  // Counter-clockwise: the top-left texel ends bottom-left, the top-right one top-left.
  EXPECT_EQ(Pixel(44, 20), Red);
  EXPECT_EQ(Pixel(44, 12), Green);
  EXPECT_EQ(Pixel(52, 20), Blue);
}

TEST_F(SpriteDrawTest, AtlasPagesUploadToEveryOutputAndDrawTheirSprites) {
  ArtLibrary art;
  art.AddRecipes(Json::parse(R"({"recipes": [{"name": "Dot", "outline": 0, "layers": [
      {"shape": "box", "size": [1, 1], "fill": "#00FF00"}]}]})"),
                 "art/dot.json");
  art.Build();
  NullRenderOut null(64, 64);
  art.Upload(null);
  EXPECT_NE(art.PageTexture(0), 0);
  art.Upload(*renderer);  // the screenshot output gets its own textures
  const ArtSprite& dot = art.Sprite(art.Find("Dot"));
  list.Sprite(view, art.PageTexture(dot.page), {0, 0}, dot.size * 2, DrawStyle{{255, 255, 255, 255}, 0, 0},
              dot.rect);
  renderer->Render(list);
  EXPECT_EQ(Pixel(32, 32), Green);
  // Outside the sprite the opaque black background of the view must remain.
  EXPECT_EQ(Pixel(2, 2), 0xFF000000u);
  const std::string dir = testing::TempDir();
  EXPECT_TRUE(art.WritePages(*renderer, dir));
  EXPECT_FALSE(art.WritePages(null, dir));  // a picture output without an image writer says so
}

}  // namespace
}  // namespace eng
