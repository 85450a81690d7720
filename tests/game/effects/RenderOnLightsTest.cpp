#include <gtest/gtest.h>

#include "engine/backend/headless/NullRenderOut.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "game/GameTypes.hpp"
#include "game/effects/LightsPostProcessor.hpp"
#include "game/effects/LightsView.hpp"
#include "game/effects/RenderOnLights.hpp"

namespace quarn::test {
namespace {

// The additive sprites of the light map's first view.
int AddedSprites(eng::Engine& engine) {
  int n = 0;
  for (const eng::DrawCommand& c : engine.GetGraphics().Stage(eng::Graphics::Light).list.Commands())
    n += c.kind == eng::DrawKind::Sprite && c.style.blend == eng::BlendMode::Additive;
  return n;
}

// A glowing object is drawn onto the light map in its colour while it is enabled, and leaves it when
// switched off; the post-processor hands its pass counts to the engine and takes them back.
TEST(RenderOnLightsTest, AGlowIsDrawnOnTheLightMapWhileEnabledAndThePostProcessorSetsThePasses) {
  eng::Engine engine{eng::EngineConfig{}};
  RegisterGameTypes(engine);
  engine.QueueScreenSize(320, 320);
  engine.CreateObject("Camera").Add<eng::Camera>().OrthographicSize = 4;
  eng::SceneObject& lights = engine.CreateObject("Lights");
  lights.Add<LightsView>();
  LightsPostProcessor& post = lights.Add<LightsPostProcessor>();
  post.BleedPasses = 2;
  post.BlurPass = 1;
  eng::SceneObject& chest = engine.CreateObject("Chest");
  RenderOnLights& glow = chest.Add<RenderOnLights>();
  glow.Tint = "#F0C04C";
  eng::NullRenderOut out(320, 320);
  engine.GetGraphics().Bind(out);  // the glow's texture gets its id
  engine.RunFrames(2);
  EXPECT_EQ(engine.GetGraphics().LightPost().Bleeds(), 2);
  EXPECT_EQ(engine.GetGraphics().LightPost().Blurs(), 1);
  ASSERT_TRUE(glow.Joined());
  ASSERT_EQ(AddedSprites(engine), 1);
  for (const eng::DrawCommand& c : engine.GetGraphics().Stage(eng::Graphics::Light).list.Commands())
    if (c.kind == eng::DrawKind::Sprite) {
      EXPECT_EQ(c.style.color.r, 0xF0);
    }
  glow.SetEnabled(false);
  engine.RunFrames(1);
  EXPECT_FALSE(glow.Joined());
  EXPECT_EQ(AddedSprites(engine), 0);
  post.SetEnabled(false);
  EXPECT_FALSE(engine.GetGraphics().LightPost().Active());
}

}  // namespace
}  // namespace quarn::test
