#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "game/GameTypes.hpp"
#include "game/effects/LightCircle.hpp"
#include "game/effects/LightsCameraCustomizer.hpp"
#include "game/effects/LightsPostProcessor.hpp"
#include "game/effects/LightsView.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/WorldCustomizer.hpp"

namespace quarn::test {
namespace {

eng::EngineConfig WithRenderTargets(int count) {
  eng::EngineConfig c;
  if (count > 0) c.profile.renderTargetCount = count;
  return c;
}

// The light map of one light at the origin, with or without a solid cube to its right, drawn by the
// software renderer at the light stage's own size. With `renderTargets` a day cycle is in the scene
// and the lights camera takes its buffers on a device with that many render targets.
struct LitScene {
  explicit LitScene(bool cube, int renderTargets = 0, int bleeds = 0)
      : engine(WithRenderTargets(renderTargets)) {
    RegisterGameTypes(engine);
    if (renderTargets > 0) cycle = &engine.CreateObject("DayCycle").Add<WorldCustomizer>();
    engine.QueueScreenSize(320, 320);
    eng::SceneObject& cam = engine.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.Add<eng::Camera>().OrthographicSize = 4;
    LightsView& view = engine.CreateObject("Lights").Add<LightsView>();
    view.Ambient = eng::Color{0, 0, 0, 1};
    view.AmbientFloor = 0;
    if (renderTargets > 0) {
      view.Owner().Add<LightsPostProcessor>().BleedPasses = bleeds;
      view.Owner().Add<LightsCameraCustomizer>();
    }
    if (cube) {
      eng::SceneObject& block = engine.CreateObject("Block");
      block.SetLayer(engine.LayerFromName("Cube"));
      block.GetTransform().SetPosition({2, 0, 0});
      block.Add<eng::BoxCollider>();
    }
    eng::SceneObject& light = engine.CreateObject("Light");
    light.Add<LightCircle>().Color = {255, 255, 255, 255};
    engine.RunFrames(2);
    const eng::RenderStage& stage = engine.GetGraphics().Stage(eng::Graphics::Light);
    out = eng::SdlRenderer::CreateOffscreen(stage.width, stage.height, engine.Text());
    out->Render(stage.list);
    out->ReadPixels(pixels, width, height);
    view0 = stage.list.Views().at(0);
  }
  int Red(eng::Vec2 world) const {
    const eng::Vec2 p = view0.WorldToPixel(world);
    return int((pixels[size_t((height - 1 - int(p.y)) * width + int(p.x))] >> 16) & 255);
  }
  ~LitScene() { SaveGame::Reset(); }
  eng::Engine engine;
  WorldCustomizer* cycle = nullptr;
  std::unique_ptr<eng::SdlRenderer> out;
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  eng::OrthoView view0;
};

TEST(LightsViewTest, ASolidCubeShadowsWhatLiesBehindItAndTheLightFadesWithDistance) {
  const LitScene open(false), walled(true);
  ASSERT_GT(open.width, 0);
  // Without the cube the light falls evenly on both sides, brighter near it, and is gone past its range.
  EXPECT_NEAR(open.Red({3.5f, 0}), open.Red({-3.5f, 0}), 8);
  EXPECT_GT(open.Red({1, 0}), open.Red({3.5f, 0}) + 40);
  EXPECT_GT(open.Red({3.5f, 0}), 10);
  EXPECT_LT(open.Red({3.9f, 3.9f}), open.Red({3.5f, 0}));
  // The cube between the light and a point leaves that point dark; the far side stays lit.
  EXPECT_LT(walled.Red({3.5f, 0}), 5);
  EXPECT_LT(walled.Red({3.5f, 0.3f}), 5);
  EXPECT_NEAR(walled.Red({-3.5f, 0}), open.Red({-3.5f, 0}), 8);
  EXPECT_NEAR(walled.Red({0, 3.5f}), open.Red({0, 3.5f}), 8);
}

// Where the device draws into several targets at once, the lights camera also fills the day cycle's
// light-direction map: it points at the light wherever the fan reaches and keeps the cube's shadow;
// a bleed pass reaches one texel into the shadow. With a single target there is only the light map.
TEST(LightsViewTest, TheLightDirectionMapPointsAtTheLightAndKeepsTheCubesShadow) {
  // One scene at a time: references resolve in the engine made last.
  std::vector<float> strength;
  {
    const LitScene lit(true, 8);
    const LightsView* view = lit.engine.FindFirstLive<LightsView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->DirectionTarget(), &lit.cycle->LightDirMap);
    const LightDirectionMap& map = lit.cycle->LightDirMap;
    ASSERT_FALSE(map.Empty());
    const struct {
      eng::Vec2 at, toward;
    } cases[] = {{{-2, 0}, {1, 0}}, {{0, 2.5f}, {0, -1}}, {{2.5f, -2.5f}, {-0.7071f, 0.7071f}}};
    for (const auto& c : cases) {
      const eng::Vec2 d = map.DirectionAt(c.at);
      EXPECT_NEAR(d.x, c.toward.x, 0.15f) << c.at.x << "," << c.at.y;
      EXPECT_NEAR(d.y, c.toward.y, 0.15f) << c.at.x << "," << c.at.y;
    }
    EXPECT_GT(map.StrengthAt({-1, 0}), map.StrengthAt({-3, 0}));
    EXPECT_EQ(map.StrengthAt({-4.5f, 0}), 0.0f);  // past the range
    EXPECT_EQ(map.StrengthAt({3.6f, 0}), 0.0f);   // behind the cube
    for (int y = 0; y < map.Height(); ++y)
      for (int x = 0; x < map.Width(); ++x) strength.push_back(map.At(x, y).strength);
  }
  {
    // The bleed pass lights the first shadowed texels next to the lit ones at half strength, no deeper.
    const LitScene bled(true, 8, 1);
    const LightDirectionMap& soft = bled.cycle->LightDirMap;
    ASSERT_EQ(size_t(soft.Width() * soft.Height()), strength.size());
    int bledInto = 0;
    for (int y = 0; y < soft.Height(); ++y)
      for (int x = 0; x < soft.Width(); ++x)
        if (strength[size_t(y * soft.Width() + x)] == 0 && soft.At(x, y).strength > 0) ++bledInto;
    EXPECT_GT(bledInto, 0);
    EXPECT_EQ(soft.StrengthAt({3.9f, 0}), 0.0f);
  }
  const LitScene single(true, 1);
  EXPECT_EQ(single.engine.FindFirstLive<LightsView>()->DirectionTarget(), nullptr);
  EXPECT_TRUE(single.cycle->LightDirMap.Empty());
}

}  // namespace
}  // namespace quarn::test
