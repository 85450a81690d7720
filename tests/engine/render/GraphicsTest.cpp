/*
 * Takes Graphics through its frame cycle: BeginFrame sizes the stages, BuildFrame lets the
 * registered drawers fill the draw lists, and Render sends them to an output. The first test reads
 * back pixels from an offscreen renderer. The others use a null output, which is enough to check
 * texture sizes and which frames call the drawers.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessHost.hpp"
#include "engine/backend/headless/NullRenderOut.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/render/Graphics.hpp"

namespace eng {
namespace {

// Makes one world unit equal one pixel with the world origin in a corner of the view. For 64 by 32
// the centre is (32, 16), the half height 16 and the aspect 2, so the view spans 0..64 by 0..32.
OrthoView Pixels(int w, int h, bool clear = true, Rgba colour = {0, 0, 0, 255}) {
  return OrthoView{{w / 2.0f, h / 2.0f}, h / 2.0f, float(w) / float(h), 0, 0, w, h, clear, colour};
}

// Each stage as a host renders it: the world through its target, the light map multiplied over it,
// the full-screen effects of the composite, the interface over everything.
TEST(GraphicsTest, StagesComposeWorldLightMapEffectsAndInterfaceInOrder) {
  struct Case {
    const char* what;
    Rgba light;  // alpha 0: nothing draws into the light map
    bool lightMap;
    uint32_t world, gui;
  };
  // Expected colours are packed as alpha, red, green, blue: 0xFFC84020 is the clear colour (200,
  // 64, 32). Light of 128 multiplies by 128/255, giving about (100, 32, 16), which is 0xFF642010.
  // The interface stays pure green in each case, as the light map must not reach it.
  const Case cases[] = {
      {"a neutral light map leaves the world as drawn", {0, 0, 0, 0}, true, 0xFFC84020, 0xFF00FF00},
      {"a dim light map darkens it", {128, 128, 128, 255}, true, 0xFF642010, 0xFF00FF00},
      {"without the light map the world shows as drawn", {128, 128, 128, 255}, false, 0xFFC84020, 0xFF00FF00},
  };
  for (const Case& c : cases) {
    FontLibrary fonts;
    auto out = SdlRenderer::CreateOffscreen(64, 32, fonts);
    ASSERT_NE(out, nullptr);
    Graphics g;
    g.SetLightMap(c.lightMap);
    g.AddDrawer(0, [&] {
      DrawList& world = g.Stage(Graphics::World).list;
      const int v = world.AddView(Pixels(64, 32, true, {200, 64, 32, 255}));
      world.FillRect(v, {8, 16}, {16, 32}, DrawStyle{{10, 20, 30, 255}, 0, 0});
      if (c.light.a > 0) {
        const RenderStage& s = g.Stage(Graphics::Light);
        // The view's clear colour alone fills the map evenly. It is sized from the stage, since
        // the light map has fewer pixels than the screen.
        g.Stage(Graphics::Light).list.AddView(Pixels(s.width, s.height, true, c.light));
      }
      DrawList& gui = g.Stage(Graphics::Gui).list;
      // Clearing is off, otherwise this view would wipe out the world beneath it. The rectangle is
      // given by centre and size, so it covers columns 48 to 64.
      gui.FillRect(gui.AddView(Pixels(64, 32, false)), {56, 16}, {16, 32}, DrawStyle{{0, 255, 0, 255}, 0, 0});
    });
    g.BeginFrame(64, 32);
    g.BuildFrame();
    EXPECT_EQ(g.Stage(Graphics::Light).width, 16);
    EXPECT_EQ(g.Stage(Graphics::Light).height, 8);
    g.Render(*out);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(out->ReadPixels(px, w, h));
    // All three samples lie on row 16: column 32 shows bare world background, 60 is inside the
    // interface strip, and 4 is inside the world's own strip at 0 to 16.
    EXPECT_EQ(px[size_t(16 * w + 32)], c.world) << c.what;
    EXPECT_EQ(px[size_t(16 * w + 60)], c.gui) << c.what << ": the interface is drawn over, uncleared";
    EXPECT_NE(px[size_t(16 * w + 4)], c.world) << c.what << ": the world's own shapes stay";
  }
}

TEST(GraphicsTest, TheLightMapIsAQuarterOfTheScreenRoundedUpAndFollowsItsSize) {
  Graphics g;
  g.BeginFrame(541, 961);
  // 541 / 4 = 135.25 and 961 / 4 = 240.25, so both sides round up.
  EXPECT_EQ(g.Stage(Graphics::Light).width, 136);
  EXPECT_EQ(g.Stage(Graphics::Light).height, 241);
  EXPECT_EQ(g.Stage(Graphics::World).width, 541);
  const OrthoView light = g.LightViewOf(Pixels(540, 960));
  EXPECT_EQ(light.viewportWidth, 135);
  EXPECT_FLOAT_EQ(light.Aspect(), 540.0f / 960.0f) << "the same camera over fewer pixels";
  NullRenderOut out(541, 961);
  g.BuildFrame();
  g.Render(out);
  int w = 0, h = 0;
  ASSERT_TRUE(out.TextureSize(g.Stage(Graphics::Light).target, w, h));
  EXPECT_EQ(w, 136);
  g.BeginFrame(200, 100);  // the window was resized
  g.BuildFrame();
  g.Render(out);
  // The size is read after a whole new frame, because the textures are brought to the new size by
  // rendering, not by BeginFrame alone.
  ASSERT_TRUE(out.TextureSize(g.Stage(Graphics::World).target, w, h));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(g.FindStage("Composite"), &g.Stage(Graphics::Composite));
  EXPECT_EQ(g.FindStage("Sky"), nullptr);
}

// A headless run builds no draw lists except for the frame whose screenshot was asked for.
TEST(GraphicsTest, HeadlessFramesBuildPicturesOnlyWhenSomeoneLooks) {
  EngineConfig config;
  config.screenWidth = 32;
  config.screenHeight = 32;
  Engine engine(config);
  HeadlessHost host(engine);
  std::vector<uint64_t> drawn;
  engine.GetGraphics().AddDrawer(0, [&] { drawn.push_back(engine.FrameCount()); });
  engine.RunFrames(5);
  EXPECT_TRUE(drawn.empty());
  host.RequestScreenshot(
      8, testing::TempDir() + "/graphics_gate.png",
      [](int w, int h) -> std::unique_ptr<IRenderOut> { return std::make_unique<NullRenderOut>(w, h); });
  // The first run leaves the counter at 5 and this one carries it past 8, so exactly one frame in
  // the batch has a reason to call the drawer.
  engine.RunFrames(5);
  EXPECT_EQ(drawn, (std::vector<uint64_t>{8}));
}

}  // namespace
}  // namespace eng
