#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "game/GameTypes.hpp"
#include "game/effects/LightCircle.hpp"
#include "game/effects/LightsView.hpp"

namespace quarn::test {
namespace {

// The light map of one light at the origin, with or without a solid cube to its right, drawn by the
// software renderer at the light stage's own size.
struct LitScene {
  explicit LitScene(bool cube) : engine(eng::EngineConfig{}) {
    RegisterGameTypes(engine);
    engine.QueueScreenSize(320, 320);
    eng::SceneObject& cam = engine.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.Add<eng::Camera>().OrthographicSize = 4;
    LightsView& view = engine.CreateObject("Lights").Add<LightsView>();
    view.Ambient = eng::Color{0, 0, 0, 1};
    view.AmbientFloor = 0;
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
  eng::Engine engine;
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

}  // namespace
}  // namespace quarn::test
