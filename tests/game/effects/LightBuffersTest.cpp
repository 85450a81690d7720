#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "game/GameTypes.hpp"
#include "game/debug/LightMapOptions.hpp"
#include "game/effects/DebugLightDirMap.hpp"
#include "game/effects/DebugLightMap.hpp"
#include "game/effects/LightCircle.hpp"
#include "game/effects/LightsCameraCustomizer.hpp"
#include "game/effects/LightsView.hpp"
#include "game/effects/PlatformEnable.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/WorldCustomizer.hpp"

namespace quarn {
namespace {

eng::EngineConfig OnOs(eng::TargetOs os) {
  eng::EngineConfig c;
  c.profile.os = os;
  return c;
}

// A lights camera with its customizer, a day cycle and one light, drawn into a bound software output.
struct LightsCamera {
  LightsCamera() : engine(eng::EngineConfig{}) {
    RegisterGameTypes(engine);
    engine.QueueScreenSize(360, 640);
    cycle = &engine.CreateObject("DayCycle").Add<WorldCustomizer>();
    eng::SceneObject& cam = engine.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.Add<eng::Camera>().OrthographicSize = 4;
    eng::SceneObject& lights = engine.CreateObject("Lights");
    view = &lights.Add<LightsView>();
    customizer = &lights.Add<LightsCameraCustomizer>();
    engine.CreateObject("Light").Add<LightCircle>().maxRange = 2;
    engine.RunFrames(1);
    out = eng::SdlRenderer::CreateOffscreen(engine.ScreenWidth(), engine.ScreenHeight(), engine.Text());
    engine.GetGraphics().Bind(*out);
    engine.RunFrames(1);
  }
  ~LightsCamera() { SaveGame::Reset(); }

  // The commands of the composite's debug layer in the last frame.
  int Inset(eng::DrawKind kind, eng::TextureId texture = 0) {
    int n = 0;
    for (const eng::DrawCommand& c : engine.GetGraphics().Stage(eng::Graphics::Composite).list.Commands())
      n += c.style.layer == DebugLightMap::Layer && c.kind == kind && (texture == 0 || c.texture == texture);
    return n;
  }

  eng::Engine engine;
  WorldCustomizer* cycle = nullptr;
  LightsView* view = nullptr;
  LightsCameraCustomizer* customizer = nullptr;
  std::unique_ptr<eng::SdlRenderer> out;
};

TEST(PlatformEnableTest, AnObjectStaysOnlyWhereTheFlagOfTheRunningPlatformIsSet) {
  PlatformEnable all;
  PlatformEnable noAndroid, noIos, noWeb, noTv;
  noAndroid.Android = false, noIos.iOS = false, noWeb.Web = false, noTv.AppleTV = false;
  const struct {
    eng::TargetOs os;
    const PlatformEnable* cleared;
  } cases[] = {{eng::TargetOs::Android, &noAndroid},
               {eng::TargetOs::AndroidTv, &noAndroid},
               {eng::TargetOs::Ios, &noIos},
               {eng::TargetOs::Web, &noWeb},
               {eng::TargetOs::AppleTv, &noTv}};
  for (const auto& c : cases) {
    EXPECT_TRUE(all.Keeps(c.os));
    for (const PlatformEnable* p : {&noAndroid, &noIos, &noWeb, &noTv})
      EXPECT_EQ(p->Keeps(c.os), p != c.cleared) << int(c.os);
  }
  for (const PlatformEnable* p : {&noAndroid, &noIos, &noWeb, &noTv})
    EXPECT_TRUE(p->Keeps(eng::TargetOs::Desktop));
  // On its first frame in a running game.
  for (const bool flag : {true, false}) {
    eng::Engine engine(OnOs(eng::TargetOs::Ios));
    RegisterGameTypes(engine);
    eng::SceneObject& o = engine.CreateObject("PhoneOnly");
    o.Add<PlatformEnable>().iOS = flag;
    engine.RunFrames(1);
    EXPECT_EQ(o.ActiveSelf(), flag);
  }
}

// The customizer joins the engine's list while enabled and applies the day cycle in force each time it
// is switched on or asked to; the lights camera then draws into that cycle's direction map.
TEST(PropertyCustomizerTest, TheLightsCameraTakesTheBuffersOfTheCustomizerInForce) {
  LightsCamera s;
  const auto& list = eng::EngineLocal<PropertyCustomizer::List>::Find(s.engine)->All();
  ASSERT_EQ(s.customizer->Customizer(), s.cycle);
  EXPECT_EQ(s.view->DirectionTarget(), &s.cycle->LightDirMap);
  EXPECT_EQ(list.size(), 1u);
  const int applied = s.customizer->Applied();
  s.customizer->SetEnabled(false);
  EXPECT_TRUE(list.empty());
  s.customizer->SetEnabled(true);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_GT(s.customizer->Applied(), applied);
  // Another day cycle replaces the first: customizing everything again moves the lights camera over.
  s.engine.Destroy(s.cycle->Owner());
  s.engine.RunFrames(1);
  WorldCustomizer& next = s.engine.CreateObject("NextDayCycle").Add<WorldCustomizer>();
  PropertyCustomizer::CustomizeAll(s.engine);
  EXPECT_EQ(s.customizer->Customizer(), &next);
  EXPECT_EQ(s.view->DirectionTarget(), &next.LightDirMap);
  s.engine.RunFrames(1);
  EXPECT_FALSE(next.LightDirMap.Empty());
}

// The developer panel's lighting actions show the light map and the direction map in insets over the
// picture and hide them again.
TEST(LightMapOptionsTest, TheInsetsShowTheLightBuffersUntilHidden) {
  LightsCamera s;
  LightMapOptions options(s.engine.CreateObject("Panel"));
  EXPECT_EQ(options.Showing(), "none");
  const eng::TextureId map = s.engine.GetGraphics().Stage(eng::Graphics::Light).target;
  ASSERT_NE(map, 0u);
  options.ShowLightMap();
  s.engine.RunFrames(1);
  EXPECT_EQ(s.Inset(eng::DrawKind::Sprite, map), 1);
  EXPECT_EQ(options.Showing(), "light map");
  options.ShowLightDirMap();
  s.engine.RunFrames(1);
  const LightDirectionMap& dirs = s.cycle->LightDirMap;
  ASSERT_FALSE(dirs.Empty());
  const DebugLightDirMap* inset = s.engine.FindFirstLive<DebugLightDirMap>();
  ASSERT_NE(inset, nullptr);
  EXPECT_EQ(inset->Drawn(), dirs.Width() * dirs.Height());
  EXPECT_EQ(s.Inset(eng::DrawKind::FillRect), 2 + dirs.Width() * dirs.Height());  // two frames and texels
  EXPECT_EQ(options.Showing(), "light map, directions");
  // Where no light reaches a texel shows no direction (mid grey) and no strength.
  int dark = 0;
  for (int y = 0; y < dirs.Height(); ++y)
    for (int x = 0; x < dirs.Width(); ++x) dark += dirs.ColorAt(x, y) == eng::Rgba{128, 128, 0, 255};
  EXPECT_GT(dark, 0);
  EXPECT_LT(dark, dirs.Width() * dirs.Height());
  options.HideLightMaps();
  s.engine.RunFrames(1);
  EXPECT_EQ(s.Inset(eng::DrawKind::Sprite) + s.Inset(eng::DrawKind::FillRect), 0);
  EXPECT_EQ(options.Showing(), "none");
}

}  // namespace
}  // namespace quarn
