/*
 * Draws small scenes with an offscreen SdlRenderer and checks single pixels of the result. Every
 * test of the fixture gets a fresh engine, renderer and draw list with one view; most record
 * shapes in the list, call Render, and then read the frame back. Sample points are picked by
 * converting world positions to pixels by hand, so changing the view in SetUp shifts the expected
 * coordinates throughout.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {
namespace {

// Pixels read back as 0xAARRGGBB while styles take r, g, b, a, so a style of {255, 0, 0, 255}
// reads back as 0xFFFF0000.
constexpr uint32_t Black = 0xFF000000, Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF,
                   White = 0xFFFFFFFF;

// A 64 x 64 software picture of an 8 x 8 unit world centred on the origin: 8 pixels per unit.
class SdlRendererTest : public testing::Test {
 protected:
  void SetUp() override {
    renderer = SdlRenderer::CreateOffscreen(64, 64, engine.Text());
    ASSERT_NE(renderer, nullptr);
    list.Clear();
    // The 4.0 is half the view's height in units. A world point (x, y) lands on pixel (32 + 8x, 32
    // - 8y), so (-2, 2) becomes (16, 16).
    view = list.AddView(OrthoView{{0, 0}, 4.0f, 0.0f, 0, 0, 64, 64, true, {0, 0, 0, 255}});
  }
  // Reads the whole frame back on each call and indexes it row by row, so it must come after
  // Render.
  uint32_t Pixel(int x, int y) {  // SDL rows: from the top
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer->ReadPixels(px, w, h));
    return px[size_t(y) * size_t(w) + size_t(x)];
  }
  static DrawStyle Style(Rgba c, int layer = 0, float depth = 0) { return DrawStyle{c, layer, depth}; }

  // Declared before the renderer, which is built from its Text(), so it is destroyed after it.
  Engine engine;
  std::unique_ptr<SdlRenderer> renderer;
  DrawList list;
  int view = 0;
};

TEST_F(SdlRendererTest, ShapesLandWhereTheCameraPutsThem) {
  list.FillRect(view, {0, 0}, {2, 2}, Style({255, 0, 0, 255}));
  list.FillCircle(view, {-2, 2}, 1.0f, Style({0, 255, 0, 255}));  // world up is screen up
  list.Line(view, {-4, -3.5f}, {4, -3.5f}, Style({0, 0, 255, 255}));
  renderer->Render(list);

  EXPECT_EQ(Pixel(32, 32), Red);
  // The sizes are full extents: two units are 16 pixels, so the rect covers 24 to 39 and pixel 40
  // is the first one outside.
  EXPECT_EQ(Pixel(24, 24), Red);
  EXPECT_EQ(Pixel(40, 40), Black);  // the rect ends one unit from the centre
  EXPECT_EQ(Pixel(16, 16), Green);  // world (-2, 2)
  EXPECT_EQ(Pixel(16, 48), Black);
  // The circle's centre is at (16, 16) with a radius of 8 pixels, and this pixel lies about 9
  // away, while the bounding box starts at 8.
  EXPECT_EQ(Pixel(9, 9), Black);   // outside the circle's rim, inside its box
  EXPECT_EQ(Pixel(32, 60), Blue);  // y = -3.5 is four pixels above the bottom
}

// Three pairs of overlapping rects each isolate one rule. The first two submit the expected winner
// first, so plain painting in submission order would fail them.
TEST_F(SdlRendererTest, LayersThenDepthThenSubmissionDecideWhatIsOnTop) {
  list.FillRect(view, {0, 0}, {2, 2}, Style({0, 0, 255, 255}, 1));
  list.FillRect(view, {0, 0}, {2, 2}, Style({255, 0, 0, 255}, 0));  // lower layer: under, though later
  list.FillRect(view, {-2, 0}, {1, 1}, Style({0, 255, 0, 255}, 0, 0.0f));
  list.FillRect(view, {-2, 0}, {1, 1}, Style({255, 0, 0, 255}, 0, 5.0f));  // farther: under
  list.FillRect(view, {2, 0}, {1, 1}, Style({255, 0, 0, 255}));
  list.FillRect(view, {2, 0}, {1, 1}, Style({255, 255, 255, 255}));  // tie: the later one wins
  renderer->Render(list);
  EXPECT_EQ(Pixel(32, 32), Blue);
  EXPECT_EQ(Pixel(16, 32), Green);
  EXPECT_EQ(Pixel(48, 32), White);
}

TEST_F(SdlRendererTest, SpritesKeepTheirOrientationAndRenderTargetsDrawAsSprites) {
  // Four RGBA texels, top row first: red, green, then blue, white.
  const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const TextureId quad = renderer->CreateTexture(2, 2, texels);
  ASSERT_NE(quad, 0);
  // The sprite covers pixels 40 to 55 on both axes, 8 per texel. The samples at 44 and 52 sit
  // mid-texel, away from the seams.
  list.Sprite(view, quad, {2, -2}, {2, 2}, Style({255, 255, 255, 255}));
  renderer->Render(list);
  EXPECT_EQ(Pixel(44, 44), Red);  // top-left texel at the top-left
  EXPECT_EQ(Pixel(52, 44), Green);
  EXPECT_EQ(Pixel(44, 52), Blue);
  EXPECT_EQ(Pixel(52, 52), White);

  const TextureId target = renderer->CreateRenderTarget(16, 16);
  ASSERT_NE(target, 0);
  DrawList inner;
  // Two units fill the 16 pixel target, so the red rect takes the upper 8 rows and the view's
  // green background shows below. A target drawn upside down would swap the two colours.
  const int v = inner.AddView(OrthoView{{0, 0}, 1.0f, 0.0f, 0, 0, 16, 16, true, {0, 255, 0, 255}});
  inner.FillRect(v, {0, 0.5f}, {2, 1}, Style({255, 0, 0, 255}));  // top half red
  renderer->Render(inner, target);
  DrawList outer;
  const int o = outer.AddView(OrthoView{{0, 0}, 4.0f, 0.0f, 0, 0, 64, 64, true, {0, 0, 0, 255}});
  outer.Sprite(o, target, {0, 0}, {4, 4}, Style({255, 255, 255, 255}));
  renderer->Render(outer);
  EXPECT_EQ(Pixel(32, 24), Red);
  EXPECT_EQ(Pixel(32, 40), Green);
  EXPECT_EQ(Pixel(4, 4), Black);
}

TEST_F(SdlRendererTest, TextIsDrawnAndScreenshotsRoundTripThroughPng) {
  TextStyle text;
  text.size = 3.0f;
  text.align = TextAlign::Center;
  list.Text(view, "Hi", {0, 0}, text);
  renderer->Render(list);
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer->ReadPixels(px, w, h));
  // The low byte is blue, which is 0 in the black background, so a value above 128 marks a text
  // pixel.
  int lit = 0, litLeftHalf = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((px[size_t(y * w + x)] & 0xFF) > 128) {
        ++lit;
        litLeftHalf += x < 32;
      }
  EXPECT_GT(lit, 40);
  EXPECT_GT(litLeftHalf, lit / 4);  // centred on the anchor, not starting at it
  EXPECT_LT(litLeftHalf, lit * 3 / 4);

  const auto path = std::filesystem::temp_directory_path() / "quarn_renderer_test.png";
  ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr);
  // IMG_Load chooses a surface format to suit the file. Converting to ARGB8888 gives the same
  // 32-bit layout as ReadPixels, so pixels can be compared as whole words.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_NE(argb, nullptr);
  int same = 0;
  // The pitch is in bytes and may include row padding, so it is divided by 4 to step in pixels.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      same += static_cast<uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x] == px[size_t(y * w + x)];
  EXPECT_EQ(same, w * h);
  // The conversion made a second surface, so both need freeing.
  SDL_FreeSurface(argb);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);
}

TEST_F(SdlRendererTest, MissingImageWarnsAndGivesNoTexture) {
  TestLog log;
  // 0 is the id for no texture, which is why the sprite test requires created ids to differ from
  // it.
  EXPECT_EQ(renderer->LoadTexture("/nonexistent/sheet.png"), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Image could not be loaded: /nonexistent/sheet.png"));
}

}  // namespace
}  // namespace eng
