/*
 * Tests cameras and renderers as components of objects in a real Engine, without running a frame.
 * A camera takes its place from its object's transform and its aspect from the configured screen
 * and its own rectangle; conversions, rays and visibility follow from those. Changes to
 * transforms, masks and enabled states therefore show in the next query. Renderer visibility
 * combines the object's state, its layer and bounds, and the cameras that exist in the same
 * engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"

namespace eng {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Camera, ViewportAndWorldAgreeAtSeveralAspects) {
  struct Case {
    int width, height;
    float setAspect;  // 0: from the screen
    float aspect;
  };
  // The aspect is width over height, so 1080 by 1920 gives 0.5625; the last case overrides it with
  // 2 on the same screen.
  const Case cases[] = {
      {1080, 1920, 0, 0.5625f}, {1920, 1080, 0, 16.0f / 9.0f}, {1000, 1000, 0, 1}, {1080, 1920, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EngineConfig config;
    config.screenWidth = c.width;
    config.screenHeight = c.height;
    Engine engine(config);
    SceneObject& o = engine.CreateObject(NameId("Camera"));
    o.GetTransform().SetPosition({3, -20, -10});
    auto& cam = o.Add<Camera>();
    cam.OrthographicSize = 8.6f;
    if (c.setAspect > 0) cam.SetAspect(c.setAspect);
    EXPECT_FLOAT_EQ(cam.Aspect(), c.aspect);
    // OrthographicSize is half the view's height, and the aspect scales it to half the width.
    float halfW = 8.6f * c.aspect;
    // The bottom edge is -20 - 8.6 = -28.6, and depth 10 from a camera at z -10 lands on z 0.
    ExpectNear(cam.ViewportToWorldPoint({0, 0, 10}), {3 - halfW, -28.6f, 0});
    ExpectNear(cam.ViewportToWorldPoint({1, 1, 10}), {3 + halfW, -11.4f, 0});
    ExpectNear(cam.ViewportToWorldPoint({0.5f, 1, 0}), {3, -11.4f, -10});  // the top edge streaming reads
    Vec3 w{4.5f, -17, 2};
    ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(w)), w);
    ExpectNear(cam.WorldToViewportPoint({3, -20, 0}), {0.5f, 0.5f, 10});
  }
}

TEST(Camera, ScreenPointsStartBottomLeftWithYUpInsideThePixelRect) {
  Engine engine;  // 1080 x 1920
  SceneObject& o = engine.CreateObject(NameId("Camera"));
  o.GetTransform().SetPosition({0, 0, -10});
  auto& cam = o.Add<Camera>();
  // The rectangle is given in fractions of the screen: 0.5 of 1080 pixels puts the left edge at
  // 540.
  cam.RectPosition = {0.5f, 0};  // the right half of the screen
  cam.RectSize = {0.5f, 1};
  cam.OrthographicSize = 4;
  PixelRect r = cam.GetPixelRect();
  EXPECT_EQ(r.x, 540);
  EXPECT_EQ(r.width, 540);
  EXPECT_FLOAT_EQ(cam.Aspect(), 540.0f / 1920.0f);
  float halfW = 4 * 540.0f / 1920.0f;
  ExpectNear(cam.ScreenToWorldPoint({540, 0, 10}), {-halfW, -4, 0});
  ExpectNear(cam.ScreenToWorldPoint({1080, 1920, 10}), {halfW, 4, 0});
  // World y 2 in a view from -4 to 4 is three quarters up, 0.75 * 1920 = 1440. The centre of the
  // half-screen is 540 + 270 = 810.
  ExpectNear(cam.WorldToScreenPoint({0, 2, 0}), {810, 1440, 10});

  Ray ray = cam.ScreenPointToRay({810, 1440});
  // The ray starts on the near plane, not at the camera itself.
  ExpectNear(ray.origin, {0, 2, -10 + cam.NearClip});
  ExpectNear(ray.direction, {0, 0, 1});
  // A camera turned upside down about its view axis mirrors both screen axes.
  o.GetTransform().SetRotation(Quat::Euler(0, 0, 180));
  // The bottom-left pixel now shows what was the top-right corner.
  ExpectNear(cam.ScreenToWorldPoint({540, 0, 10}), {halfW, 4, 0});
}

TEST(Camera, CamerasListInDepthOrderAndRenderWithHooks) {
  Engine engine;
  // The cameras are created out of depth order, so creation order alone can't pass the check.
  auto make = [&](const char* name, float depth) -> Camera& {
    auto& c = engine.CreateObject(NameId(name)).Add<Camera>();
    c.Depth = depth;
    return c;
  };
  Camera& gui = make("Gui", 10);
  make("Game", 0);
  make("Lights", -1);
  Camera& second = make("Second", 0);
  Camera& off = make("Off", 5);
  off.SetEnabled(false);
  std::vector<std::string> log;
  gui.PreCull.Subscribe([&](Camera& c) { log.push_back("pre " + c.Owner().Name()); });
  gui.PostRender.Subscribe([&](Camera& c) { log.push_back("post " + c.Owner().Name()); });
  Camera::RenderAll(engine, [&](Camera& c) { log.push_back(c.Owner().Name()); });
  // "Game" and "Second" share depth 0 and keep their creation order. "Off" is skipped while
  // disabled, and the hooks run directly around the draw callback of their own camera.
  EXPECT_EQ(log, (std::vector<std::string>{"Lights", "Game", "Second", "pre Gui", "Gui", "post Gui"}));

  second.Owner().SetActive(false);
  off.SetEnabled(true);
  log.clear();
  for (Camera* c : Camera::AllCameras(engine)) log.push_back(c->Owner().Name());
  // An inactive owner removes its camera from the list just as disabling does. "Off" at depth 5
  // now falls between 0 and 10.
  EXPECT_EQ(log, (std::vector<std::string>{"Lights", "Game", "Off", "Gui"}));
}

TEST(Renderer, VisibleOnlyWhenShownAndInsideAnEnabledCameraThatDrawsItsLayer) {
  constexpr int kWorld = 8, kGui = 9;
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to a plain function pointer; the constexpr
    // layer numbers can be used without a capture.
    void (*change)(Renderer& r, Camera& game, Camera& gui);
    bool visible;
    bool visibleToGame;
  };
  const Case cases[] = {
      {"plain", [](Renderer&, Camera&, Camera&) {}, true, true},
      {"renderer disabled", [](Renderer& r, Camera&, Camera&) { r.SetEnabled(false); }, false, false},
      {"parent inactive", [](Renderer& r, Camera&, Camera&) { r.Owner().Parent()->SetActive(false); }, false,
       false},
      {"game camera off", [](Renderer&, Camera& g, Camera&) { g.SetEnabled(false); }, false, false},
      {"culled from the game camera",
       [](Renderer&, Camera& g, Camera&) { g.CullingMask = Engine::LayerMask(kGui); }, false, false},
      {"gui camera draws the layer too",
       [](Renderer&, Camera& g, Camera& u) {
         // With the game camera off, only the GUI camera can make the object visible, so the two
         // expected results differ.
         g.SetEnabled(false);
         u.CullingMask |= Engine::LayerMask(kWorld);
       },
       true, false},
      {"off screen",
       [](Renderer& r, Camera&, Camera&) {
         r.Owner().GetTransform().SetPosition({0, -30, 0});
       },
       false, false},
      {"bounds reach in from outside",
       [](Renderer& r, Camera&, Camera&) {
         r.Owner().GetTransform().SetPosition({0, -5.4f, 0});  // view ends at -5, bounds reach -4.9
       },
       true, true},
      {"scaled bounds reach in",
       [](Renderer& r, Camera&, Camera&) {
         // Scaling by 4 stretches the half height from 0.5 to 2, so the top reaches -4.5, inside
         // the view's edge at -5. Unscaled it would end at -6.
         r.Owner().GetTransform().SetPosition({0, -6.5f, 0});
         r.Owner().GetTransform().SetLocalScale({1, 4, 1});
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine for each case keeps one case's changes out of the next.
    Engine engine;
    SceneObject& gameObj = engine.CreateObject(NameId("GameCamera"));
    // Both cameras stand back at z -10 so that the model at z 0 lies in front of them.
    gameObj.GetTransform().SetPosition({0, 0, -10});
    auto& game = gameObj.Add<Camera>();
    game.CullingMask = Engine::LayerMask(kWorld);
    auto& gui = engine.CreateObject(NameId("GuiCamera")).Add<Camera>();
    gui.Owner().GetTransform().SetPosition({0, 0, -10});
    gui.CullingMask = Engine::LayerMask(kGui);
    SceneObject& parent = engine.CreateObject(NameId("Dragon"));
    SceneObject& model = engine.CreateObject(NameId("Model"), &parent);
    model.SetLayer(kWorld);
    auto& r = model.Add<Renderer>();
    // The change comes after everything is built, and the checks follow with no frame in between.
    c.change(r, game, gui);
    EXPECT_EQ(r.IsVisible(), c.visible);
    EXPECT_EQ(r.IsVisibleTo(game), c.visibleToGame);
  }
}

}  // namespace
}  // namespace eng
