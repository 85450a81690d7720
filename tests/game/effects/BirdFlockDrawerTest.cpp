#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/ClipPlayer.hpp"
#include "engine/loop/Engine.hpp"
#include "game/GameTypes.hpp"
#include "game/effects/BirdFlockDrawer.hpp"
#include "game/effects/DrawContext.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/enemies/Birds.hpp"

namespace quarn::test {
namespace {

// A Birds object with one flock whose birds stand where each case puts them, drawn for a camera that
// sees [-10, 10] both ways through the case's panes.
struct FlockScene {
  FlockScene() : engine(eng::EngineConfig{}) {
    RegisterGameTypes(engine);
    eng::SceneObject& root = engine.CreateObject("Birds");
    birds = &root.Add<Birds>();
    flock = &engine.CreateObject("Flock", &root);
    birds->Animations.push_back(&flock->Add<eng::ClipPlayer>());
    ctx.list = &list;
    ctx.view = list.AddView({});
    ctx.left = ctx.bottom = -10;
    ctx.right = ctx.top = 10;
  }
  void Bird(eng::Vec2 at) { engine.CreateObject("Bird", flock).GetTransform().SetPosition({at.x, at.y, 0}); }
  int Draw(const std::vector<SkyPane>& panes) {
    list.Clear();
    ctx.view = list.AddView({});
    drawer.Draw(ctx, *birds, 1, {0, 0}, panes);
    return drawer.Drawn();
  }

  eng::Engine engine;
  Birds* birds = nullptr;
  eng::SceneObject* flock = nullptr;
  eng::DrawList list;
  DrawContext ctx;
  BirdFlockDrawer drawer;
};

TEST(BirdFlockDrawerTest, OnlyBirdsAPaneShowsAreDrawnAndOnlyWhileTheirFlockIsOut) {
  const SkyPane window{-1, 1, 2, 3};
  struct Case {
    const char* what;
    std::vector<eng::Vec2> birds;
    bool flockOut;
    int drawnBirds;
    float flockY = 0;  // the birds stand this much higher, with their flock
  } cases[] = {
      {"one bird in the pane", {{0, 2.5f}}, true, 1},
      {"one in, one beside the pane", {{0, 2.5f}, {4, 2.5f}}, true, 1},
      {"half behind the window's frame", {{1.1f, 2.5f}}, true, 1},
      {"all behind the wall", {{4, 2.5f}, {0, -3}}, true, 0},
      {"in the pane but the flock is home", {{0, 2.5f}}, false, 0},
      // Far off, a flock 7 above the camera shows only 0.3 of that: in the pane, not above it.
      {"high above the camera, seen nearer", {{0, 0.4f}}, true, 1, 7},
      {"in the pane where it flies, above it where it shows", {{0, -4.5f}}, true, 0, 7},
  };
  for (const Case& c : cases) {
    FlockScene s;
    s.flock->GetTransform().SetPosition({0, c.flockY, 0});
    for (eng::Vec2 b : c.birds) s.Bird({b.x, b.y + c.flockY});
    s.flock->SetActive(c.flockOut);
    const int commands = s.Draw({window});
    EXPECT_EQ(s.drawer.DrawnBirds(), c.drawnBirds) << c.what;
    EXPECT_EQ(commands, c.drawnBirds > 0 ? 1 : 0) << c.what;
    if (commands == 0) continue;
    // One mesh in the sky layer, every vertex close round a bird the pane shows.
    const eng::DrawCommand& cmd = s.list.Commands().back();
    EXPECT_EQ(cmd.style.layer, DrawLayer::Sky) << c.what;
    for (const eng::MeshVertex& v : s.list.VerticesOf(cmd)) {
      EXPECT_LE(std::abs(v.position.x - c.birds[0].x), BirdFlockDrawer::Span) << c.what;
      const float shown = c.flockY * BirdFlockDrawer::Parallax + c.birds[0].y;
      EXPECT_LE(std::abs(v.position.y - shown), BirdFlockDrawer::Span) << c.what;
    }
  }
  // No pane at all: the wall hides the whole sky.
  FlockScene s;
  s.Bird({0, 2.5f});
  EXPECT_EQ(s.Draw({}), 0);
}

TEST(BirdFlockDrawerTest, AFlockWithoutBirdsOfItsOwnIsOneBirdAndItsWingsBeat) {
  FlockScene s;
  s.flock->GetTransform().SetPosition({0, 0, 0});
  const auto tipHeight = [&](float now) {
    s.ctx.now = now;
    EXPECT_EQ(s.Draw({{-2, 2, -2, 2}}), 1);
    const auto vertices = s.list.VerticesOf(s.list.Commands().back());
    float top = -1e9f;
    for (const eng::MeshVertex& v : vertices) top = std::max(top, v.position.y);
    return top;
  };
  std::vector<float> heights;
  for (int k = 0; k < 12; ++k) heights.push_back(tipHeight(float(k) * 0.07f));
  const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
  EXPECT_EQ(s.drawer.DrawnBirds(), 1);
  // Over a beat the wings rise and fall by a good part of the span.
  EXPECT_GT(*high - *low, BirdFlockDrawer::Span * 0.2f);
}

}  // namespace
}  // namespace quarn::test
