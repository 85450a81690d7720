#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDb.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/render/Camera.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/SkyDrawer.hpp"
#include "tests/helpers/MiniSection.hpp"
#include "tests/helpers/WorldDrawing.hpp"

namespace quarn {
namespace {

using test::MiniSection;

struct Mean {
  double r = 0, g = 0, b = 0;
  double Distance(const Mean& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// The Halloween tower by the player's choice.
struct HalloweenLink : test::HeroineWorldLink {
  WorldEvent CurrentWorld() override { return WorldEvent::Halloween; }
};

// A walled section of the shipped art with an arched window in its wall, drawn by SDL's software
// renderer off screen at 64 px per unit, the section's level chosen by the test.
class SkyViewTest : public testing::Test {
 protected:
  SkyViewTest()
      : s({
            "#.......#",
            "#.......#",
            "#.......#",
            "#.......#",
            "#.......#",
            "#XXXXXXX#",
        }) {
    s.engine.Assets().SetRoot(std::string(QUARN_SOURCE_DIR) + "/content");
    s.engine.QueueScreenSize(576, 384);
    s.Frames(1);
    eng::SceneObject& cam = s.engine.CreateObject("Camera");
    const eng::Vec3 middle = (s.Centre(0, 0) + s.Centre(8, 5)) * 0.5f;
    cam.GetTransform().SetPosition({middle.x, middle.y, -10});
    cam.Add<eng::Camera>().OrthographicSize = 3;
    view = &test::AddWorldView(s.engine);
    view->LevelLooksFile = "world/levels.json";
    view->SeeThrough = {"Window", "ArchWindow"};
    view->Alias("#", "TowerWall");
    view->Alias("X", "UnbreakableCube");
    // An arched window two cells wide and three high, its cells marked as the feature's.
    TileMap& map = *s.map;
    map.BackgroundMatrix.assign(size_t(map.Columns) * size_t(map.Rows), {});
    eng::SceneObject& window = s.engine.CreateObject("ArchWindow", &map.Owner());
    const eng::Vec3 at = (s.Centre(2, 1) + s.Centre(3, 3)) * 0.5f;
    window.GetTransform().SetPosition(at);
    for (int x = 2; x <= 3; ++x)
      for (int y = 1; y <= 3; ++y) map.BackgroundMatrix[size_t(x * map.Rows + y)] = &window;
    renderer =
        eng::SdlRenderer::CreateOffscreen(s.engine.ScreenWidth(), s.engine.ScreenHeight(), s.engine.Text());
    s.engine.GetGraphics().Bind(*renderer);
  }

  void Render() {
    s.Frames(1);
    s.engine.GetGraphics().Render(*renderer);
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    view0 = test::WorldList(s.engine).Views().at(0);
  }

  // The mean colour of a square of `half` units around a world point.
  Mean Around(eng::Vec3 c, float half) const {
    const eng::Vec2 px = view0.WorldToPixel({c.x, c.y});
    const float r = half * view0.PixelsPerUnitY();
    Mean m;
    int n = 0;
    for (int y = int(px.y - r); y < int(px.y + r); ++y)
      for (int x = int(px.x - r); x < int(px.x + r); ++x, ++n) {
        const uint32_t p = pixels[size_t(renderer->Height() - 1 - y) * size_t(renderer->Width()) + size_t(x)];
        m.r += (p >> 16) & 255, m.g += (p >> 8) & 255, m.b += p & 255;
      }
    m.r /= n, m.g /= n, m.b /= n;
    return m;
  }

  // The plain wall far from the window, and the window's pane below its crossbar.
  Mean Wall() const { return Around(s.Centre(6, 2), 0.4f); }
  Mean Pane() const {
    return Around((s.Centre(2, 3) + s.Centre(3, 3)) * 0.5f + eng::Vec3{-0.3f, 0.1f, 0}, 0.12f);
  }

  MiniSection s;
  WorldView* view = nullptr;
  std::unique_ptr<eng::SdlRenderer> renderer;
  std::vector<uint32_t> pixels;
  eng::OrthoView view0;
};

TEST_F(SkyViewTest, TheWindowShowsTheSkyBehindTheWallAndEveryLevelReadsAsADifferentPlace) {
  std::vector<Mean> walls, panes;
  for (int level = 0; level < 12; ++level) {
    s.map->Level = level;
    Render();
    walls.push_back(Wall());
    panes.push_back(Pane());
  }
  ASSERT_EQ(view->Looks().Count(), 12u) << "the levels' looks were not read";
  // With no day cycle in the scene the sky is the noon sky: the pane is blue, not the dark wall.
  EXPECT_GT(panes[0].b, panes[0].r + 40);
  EXPECT_GT(panes[0].b, walls[0].b + 60);
  for (size_t i = 0; i < walls.size(); ++i)
    for (size_t j = i + 1; j < walls.size(); ++j)
      EXPECT_GT(walls[i].Distance(walls[j]) + panes[i].Distance(panes[j]), 8.0)
          << "levels " << i + 1 << " and " << j + 1 << " look alike";
}

TEST_F(SkyViewTest, TheHalloweenTowerHasItsOwnSkyline) {
  Render();
  const SkyState plain = view->LastSky();
  const Mean plainPane = Pane();
  HalloweenLink halloween;
  s.world->SetGameLink(&halloween);
  Render();
  EXPECT_FALSE(plain.gothic);
  EXPECT_TRUE(view->LastSky().gothic);
  EXPECT_GT(Pane().Distance(plainPane), 10.0);
  s.world->SetGameLink(&s.worldLink);
}

TEST(SkyDrawerTest, CloudsDriftWithTheWindAndWrapRoundTheViewAsTheCameraDescends) {
  const float halfW = 4, halfH = 7;
  for (int i = 0; i < SkyDrawer::MaxClouds; ++i) {
    const eng::Vec2 camera{0, -20};
    const eng::Vec2 now = SkyDrawer::CloudAt(5, i, camera, halfW, halfH, 10);
    const eng::Vec2 later = SkyDrawer::CloudAt(5, i, camera, halfW, halfH, 10.5f);
    // Always within the view and its margin.
    for (eng::Vec2 p : {now, later}) {
      EXPECT_GE(p.x, -halfW - 3.001f);
      EXPECT_LE(p.x, halfW + 3.001f);
      EXPECT_GE(p.y, camera.y - halfH - 3.001f);
      EXPECT_LE(p.y, camera.y + halfH + 3.001f);
    }
    // Rightwards with the wind unless it just wrapped round to the left.
    EXPECT_TRUE(later.x > now.x || later.x < now.x - 2 * halfW) << i;
    // A small descent moves the clouds down by only part of it: they are far away.
    const eng::Vec2 lower = SkyDrawer::CloudAt(5, i, {0, -21}, halfW, halfH, 10);
    if (lower.y < now.y) {
      EXPECT_NEAR(now.y - lower.y, 1 - SkyDrawer::CloudParallax, 1e-3f) << i;
    }
  }
}

}  // namespace
}  // namespace quarn
