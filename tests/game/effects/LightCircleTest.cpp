#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/backend/headless/HeadlessHost.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/GameTypes.hpp"
#include "game/effects/LightCircle.hpp"

namespace quarn::test {
namespace {

struct LightScene {
  LightScene() : engine(eng::EngineConfig{}) { RegisterGameTypes(engine); }
  LightCircle& Light(eng::Vec3 at) {
    eng::SceneObject& o = engine.CreateObject("Light");
    o.GetTransform().SetPosition(at);
    return o.Add<LightCircle>();
  }
  void Block(eng::Vec3 at, const char* layer = "Cube") {
    eng::SceneObject& o = engine.CreateObject("Block");
    o.SetLayer(engine.LayerFromName(layer));
    o.GetTransform().SetPosition(at);
    o.Add<eng::BoxCollider>();
  }
  eng::Engine engine;
};

TEST(LightCircleTest, ALightWithNothingAroundIsASixteenSidedFanOfItsRange) {
  LightScene s;
  s.Block({3, 0, 0}, "Enemy");  // not a shadow layer
  LightCircle& light = s.Light({1, 2, 0});
  light.Rebuild();
  ASSERT_EQ(light.VertexCount(), 17);
  EXPECT_EQ(light.Vertex(0).x, 0.0f);
  for (int k = 1; k < 17; ++k)
    EXPECT_NEAR(std::hypot(light.Vertex(k).x, light.Vertex(k).y), light.maxRange, 1e-4) << k;
  // A closed fan: sixteen triangles round the light, the last one back to the first point.
  ASSERT_EQ(light.IndexCount(), 48);
  EXPECT_EQ(light.Index(45), 0);
  EXPECT_EQ(light.Index(46), 16);
  EXPECT_EQ(light.Index(47), 1);
  EXPECT_EQ(light.RaysCast(), 0);
}

TEST(LightCircleTest, ABlockBesideTheLightCastsAShadowFromFourRaysAtItsCorners) {
  LightScene s;
  s.Block({2, 0, 0});
  LightCircle& light = s.Light({0, 0, 0});
  light.Rebuild();
  EXPECT_EQ(light.RaysCast(), 8 + 4);
  // The ray straight at the block stops on its face; the light reaches past its edges.
  float nearest = light.maxRange;
  for (int k = 1; k < light.VertexCount(); ++k)
    nearest = std::min(nearest, std::hypot(light.Vertex(k).x, light.Vertex(k).y));
  EXPECT_NEAR(nearest, 1.5f, 0.05f);
}

// A light is rebuilt every few frames only when a picture will be looked at before its fan is
// rebuilt again: a headless run skips it between screenshots and still draws the fan a window would.
TEST(LightCircleTest, AHeadlessRunBuildsTheFanOnlyForTheFramesItDraws) {
  constexpr int Shot = 25;
  struct Run {
    LightScene s;
    std::unique_ptr<eng::HeadlessHost> host;
    LightCircle* light = nullptr;
  } window, headless, shot;
  shot.host = std::make_unique<eng::HeadlessHost>(shot.s.engine);
  shot.host->RequestScreenshot(Shot, "unused.png", [](int, int) { return nullptr; });
  headless.host = std::make_unique<eng::HeadlessHost>(headless.s.engine);
  for (Run* r : {&window, &headless, &shot}) {
    r->s.Block({2, 0, 0});
    r->s.Block({-1, 3, 0});
    r->light = &r->s.Light({0, 0, 0});
  }
  for (int frame = 1; frame <= Shot; ++frame)
    for (Run* r : {&window, &headless, &shot}) {
      r->light->Owner().GetTransform().SetPosition({0.05f * float(frame), 0, 0});
      r->s.engine.RunFrame();
      if (r == &shot && frame < Shot - r->light->UpdateRate + 1) {
        EXPECT_EQ(r->light->VertexCount(), 0) << frame;
      }
    }
  EXPECT_EQ(headless.light->VertexCount(), 0);
  ASSERT_GT(window.light->VertexCount(), 1);
  ASSERT_EQ(shot.light->VertexCount(), window.light->VertexCount());
  for (int k = 0; k < window.light->VertexCount(); ++k) {
    EXPECT_EQ(shot.light->Vertex(k).x, window.light->Vertex(k).x) << k;
    EXPECT_EQ(shot.light->Vertex(k).y, window.light->Vertex(k).y) << k;
  }
}

TEST(LightCircleTest, SilhouetteCornersOfABoxSeenFromTheLight) {
  using V = eng::Vec2;
  struct Case {
    V light, first, second;
  } cases[] = {
      {{0, 0}, {2, 3}, {3, 2}},     // box up and right: top-left, bottom-right
      {{0, 4}, {3, 3}, {2, 2}},     // right, light above: top-right, bottom-left
      {{0, 2.5f}, {2, 3}, {2, 2}},  // right, light within its height: top-left, bottom-left
      {{5, 0}, {3, 3}, {2, 2}},     // left, box above: top-right, bottom-left
      {{5, 4}, {2, 3}, {3, 2}},     // left, box below: top-left, bottom-right
      {{5, 2.5f}, {3, 3}, {3, 2}},  // left, within its height: top-right, bottom-right
      {{2.5f, 0}, {3, 2}, {2, 2}},  // within its width, box above: bottom-right, bottom-left
      {{2.5f, 5}, {2, 3}, {3, 3}},  // within its width, box below: top-left, top-right
  };
  for (const Case& c : cases) {
    V a, b;
    LightCircle::SilhouetteCorners(c.light, {2, 2}, {3, 3}, a, b);
    EXPECT_EQ(a.x, c.first.x) << c.light.x << "," << c.light.y;
    EXPECT_EQ(a.y, c.first.y) << c.light.x << "," << c.light.y;
    EXPECT_EQ(b.x, c.second.x) << c.light.x << "," << c.light.y;
    EXPECT_EQ(b.y, c.second.y) << c.light.x << "," << c.light.y;
  }
}

}  // namespace
}  // namespace quarn::test
