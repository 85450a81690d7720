#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/LightPostProcess.hpp"

namespace eng {
namespace {

using Kind = LightPostProcess::Kind;

std::string Describe(int bleeds, int blurs) {
  std::array<LightPostProcess::Pass, LightPostProcess::MaxPasses + 1> passes;
  const int n = LightPostProcess::Plan(bleeds, blurs, passes);
  std::string out;
  for (int i = 0; i < n; ++i) {
    const LightPostProcess::Pass& p = passes[size_t(i)];
    out += p.kind == Kind::Bleed ? "bleed" : p.kind == Kind::Blur ? "blur" : "copy";
    out += p.intoTemporary ? ">T " : ">M ";
  }
  return out;
}

// Passes alternate map -> temporary -> map; an odd count ends with a plain copy back into the map.
TEST(LightPostProcessTest, PassesPingPongAndAnOddCountEndsWithACopyBack) {
  EXPECT_EQ(Describe(2, 1), "bleed>T bleed>M blur>T copy>M ");
  EXPECT_EQ(Describe(2, 0), "bleed>T bleed>M ");
  EXPECT_EQ(Describe(1, 1), "bleed>T blur>M ");
  EXPECT_EQ(Describe(0, 1), "blur>T copy>M ");
  EXPECT_EQ(Describe(0, 0), "");
  EXPECT_EQ(Describe(-3, 100).size(), Describe(0, LightPostProcess::MaxPasses / 2).size());
}

// A white world under a light map holding one small lit square in the dark: bleed and blur spread
// the square's light into the texels around it and soften its middle, keeping the dark far away dark.
TEST(LightPostProcessTest, BleedAndBlurSpreadALitSquareIntoTheShadowAroundIt) {
  struct Result {
    uint32_t middle, beside, far;
  };
  auto render = [](int bleeds, int blurs) {
    Engine engine;
    auto out = SdlRenderer::CreateOffscreen(128, 128, engine.Text());
    EXPECT_NE(out, nullptr);
    Graphics g;
    g.LightPost().SetPasses(bleeds, blurs);
    g.AddDrawer(0, [&] {
      DrawList& world = g.Stage(Graphics::World).list;
      world.AddView(OrthoView{{64, 64}, 64, 1, 0, 0, 128, 128, true, {255, 255, 255, 255}});
      DrawList& light = g.Stage(Graphics::Light).list;
      const int v = light.AddView(OrthoView{{16, 16}, 16, 1, 0, 0, 32, 32, true, {0, 0, 0, 255}});
      light.FillRect(v, {16, 16}, {4, 4}, DrawStyle{{255, 255, 255, 255}, 0, 0});
    });
    g.BeginFrame(128, 128);
    g.BuildFrame();
    g.Render(*out);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(out->ReadPixels(px, w, h));
    // Light texels are four screen pixels: the square spans screen pixels 56..72.
    return Result{px[size_t(64 * w + 64)] & 255, px[size_t(64 * w + 78)] & 255,
                  px[size_t(64 * w + 110)] & 255};
  };
  const Result sharp = render(0, 0), soft = render(1, 1);
  EXPECT_EQ(sharp.middle, 255u);
  EXPECT_EQ(sharp.beside, 0u);
  EXPECT_GT(soft.beside, 20u) << "light bleeds past the square's edge";
  EXPECT_LT(soft.middle, 255u);
  EXPECT_EQ(soft.far, 0u);
}

}  // namespace
}  // namespace eng
