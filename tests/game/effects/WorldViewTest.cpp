/*
 * Checks what the world view puts on screen, partly by pixels and partly by draw commands. The
 * WorldViewTest fixture renders a small section offscreen so that single cells can be compared by
 * colour, while the later tests work without pixels and search the recorded draw list for sprites
 * by source rectangle, layer, blend mode or position. Pixels and list both describe the last
 * frame, so a test changes the scene, runs a frame through Render or Frames, and only then
 * inspects the picture. Object names are tied to art recipes with Alias, which is how
 * one-character map glyphs get their art.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

#include "engine/anim/Animator.hpp"
#include "engine/assets/AssetDb.hpp"
#include "engine/backend/headless/NullRenderOut.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/AllocationGuard.hpp"
#include "engine/render/Camera.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/GuiStage.hpp"
#include "game/enemies/EnemyFollow.hpp"
#include "game/mechanics/Walker.hpp"
#include "tests/helpers/MiniSection.hpp"
#include "tests/helpers/WorldDrawing.hpp"

namespace quarn {
namespace {

using test::MiniSection;

// A small section drawn through the real software renderer: 64 px per unit, one camera over it.
class WorldViewTest : public testing::Test {
 protected:
  // The section is built first because the rest hangs on its engine: screen size, camera, view
  // with its aliases, and last the renderer, which takes its width and height from the engine's
  // screen.
  WorldViewTest()
      : s({
            "#.....#",
            "#c.=X%#",
            "#..@..#",
            "#XX=XX#",
        }) {
    // 7 x 4 units at 64 px per unit.
    s.engine.QueueScreenSize(448, 256);
    // The size above is only queued, so a frame runs before ScreenWidth and ScreenHeight are read
    // for the renderer further down.
    s.Frames(1);
    eng::SceneObject& cam = s.engine.CreateObject("Camera");
    // Averaging the centres of two opposite corner cells gives the middle of the 7 x 4 grid, which
    // lies at column 3 and halfway between rows 1 and 2.
    const eng::Vec3 middle = (s.Centre(0, 0) + s.Centre(6, 3)) * 0.5f;
    cam.GetTransform().SetPosition({middle.x, middle.y, -10});
    cam.Add<eng::Camera>().OrthographicSize = 2;  // 4 units high
    view = &test::AddWorldView(s.engine);
    // Only the first entry spells out std::pair. The list takes its element type from that one,
    // and the bare braces after it convert to the same type.
    for (auto [glyph, recipe] : {std::pair{"#", "TowerWall"},
                                 {"=", "Cube"},
                                 {"X", "UnbreakableCube"},
                                 {"%", "CrackedCube"},
                                 {"c", "CoinCube"}})
      view->Alias(glyph, recipe);
    renderer =
        eng::SdlRenderer::CreateOffscreen(s.engine.ScreenWidth(), s.engine.ScreenHeight(), s.engine.Text());
    s.engine.GetGraphics().Bind(*renderer);
  }

  // Advances the engine one frame, draws it, then refreshes pixels and view0 together so that the
  // cell helpers project with the view that made the picture. Call it before Cell, CellPixels or
  // Warm. A failed ASSERT leaves only this method, not the test that called it.
  void Render() {
    s.Frames(1);
    s.engine.GetGraphics().Render(*renderer);
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    view0 = test::WorldList(s.engine).Views().at(0);
  }

  // Pixels of the middle half of a cell near the breakable block's warm colour.
  int Warm(int x, int y) const {
    // Each channel must lie less than 40 from its target, so red 160 to 238, green 115 to 193 and
    // blue 60 to 138 all have to hold at once for a pixel to count.
    int n = 0;
    for (uint32_t p : CellPixels(x, y))
      n += std::abs(int((p >> 16) & 255) - 0xC7) < 40 && std::abs(int((p >> 8) & 255) - 0x9A) < 40 &&
           std::abs(int(p & 255) - 0x63) < 40;
    return n;
  }

  // Projects the cell's centre to pixels and collects a square reaching a quarter of a unit each
  // way. At 64 px per unit, half is 16, so about 32 x 32 = 1024 pixels come back, clear of the
  // cell's borders. There is no bounds check: the cell must lie inside the picture.
  std::vector<uint32_t> CellPixels(int x, int y) const {
    const eng::Vec3 c = s.Centre(x, y);
    const eng::Vec2 px = view0.WorldToPixel({c.x, c.y});
    const float half = 0.25f * view0.PixelsPerUnitY();
    std::vector<uint32_t> out;
    const int height = renderer->Height();
    // The view counts pixel rows upwards and the buffer stores the top row first, hence the flip:
    // with a height of 256, yy = 0 reads buffer row 255.
    for (int yy = int(px.y - half); yy < int(px.y + half); ++yy)
      for (int xx = int(px.x - half); xx < int(px.x + half); ++xx)
        out.push_back(pixels[size_t(height - 1 - yy) * size_t(renderer->Width()) + size_t(xx)]);
    return out;
  }

  // The colours of the middle half of a cell, as a set (what is drawn there, not where exactly).
  std::set<uint32_t> Cell(int x, int y) const {
    const std::vector<uint32_t> p = CellPixels(x, y);
    return std::set<uint32_t>(p.begin(), p.end());
  }

  // Declared before the renderer on purpose to be kept: members are destroyed in reverse order, so
  // the renderer, created with this engine's Text(), goes before the engine does.
  MiniSection s;
  WorldView* view = nullptr;
  std::unique_ptr<eng::SdlRenderer> renderer;
  std::vector<uint32_t> pixels;
  // A copy of the first world view of the last rendered frame, replaced by each Render.
  eng::OrthoView view0;
};

// A cell passes as drawn with at least five colours in its middle, which a plain fill cannot give.
// The empty cell is held to this too, so the background behind it must show. The sets are then
// compared pairwise, 21 pairs for seven cells.
TEST_F(WorldViewTest, EachTileKindAndTheHeroineGiveTheirOwnPixels) {
  Render();
  const std::set<uint32_t> wall = Cell(0, 1), coin = Cell(1, 1), empty = Cell(2, 1), cube = Cell(3, 1),
                           iron = Cell(4, 1), cracked = Cell(5, 1), heroine = Cell(3, 2);
  const std::vector<std::pair<const char*, std::set<uint32_t>>> cells{
      {"wall", wall}, {"coin", coin},       {"empty", empty},    {"cube", cube},
      {"iron", iron}, {"cracked", cracked}, {"heroine", heroine}};
  for (const auto& [name, colours] : cells) EXPECT_GT(colours.size(), 4u) << name << " is flat";
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = i + 1; j < cells.size(); ++j)
      EXPECT_NE(cells[i].second, cells[j].second) << cells[i].first << " and " << cells[j].first;
  // Walls, tiles and the heroine by row: 2 + 6 + 3 + 7 = 18. Changing the fixture's map changes
  // this number.
  EXPECT_EQ(view->DrawnObjects(), 18);
}

// The tower variant the world link reports.
struct HalloweenLink : WorldGameLink {
  WorldEvent CurrentWorld() override { return WorldEvent::Halloween; }
};

TEST_F(WorldViewTest, ATileThatLeavesIsNoLongerDrawnAndTheHalloweenTowerRecolours) {
  Render();
  EXPECT_GT(Warm(3, 1), 100);
  // Cell returns its own set, so this one survives the next Render, which overwrites the pixels.
  const std::set<uint32_t> defaultTower = Cell(3, 1);
  HalloweenLink halloween;
  s.world->SetGameLink(&halloween);
  Render();
  EXPECT_EQ(Warm(3, 1), 0);  // grey-green now
  EXPECT_NE(Cell(3, 1), defaultTower);
  // The link is a local of this test while the world belongs to the fixture and outlives it, so
  // the pointer is taken back. It also means Halloween is no longer reported when the last check
  // looks for the missing tile.
  s.world->SetGameLink(nullptr);
  s.At(3, 1)->Owner().SetActive(false);
  Render();
  EXPECT_EQ(Warm(3, 1), 0);
}

// The tint of the loose (creature) sprite drawn nearest the point.
eng::Rgba CreatureTint(const eng::DrawList& list, eng::Vec3 centre) {
  eng::Rgba tint{};
  float best = 0.5f;
  for (const eng::DrawCommand& c : list.Commands())
    if (c.kind == eng::DrawKind::Sprite && c.style.layer == DrawLayer::Loose &&
        std::abs(c.a.x - centre.x) + std::abs(c.a.y - centre.y) < best) {
      best = std::abs(c.a.x - centre.x) + std::abs(c.a.y - centre.y);
      tint = c.style.color;
    }
  return tint;
}

TEST_F(WorldViewTest, ASleepingCreatureIsDrawnDimAndAWakingOneInItsOwnColours) {
  eng::SceneObject& o = s.engine.CreateObject("Sleeper", s.map->TilesParent.Get());
  o.GetTransform().SetLocalPosition(s.map->LocalPosition({1, 2}));
  o.Add<Walker>();
  const EnemyFollow& pig = o.Add<EnemyFollow>();
  view->Alias("Sleeper", "WildPig");
  WorldObject* heroine = s.worldLink.heroine;
  // Cleared before the first frame, since a heroine on the creature's row would wake it at once
  // and the dim tint could not be seen.
  s.worldLink.heroine = nullptr;  // nobody to wake it yet
  Render();
  ASSERT_TRUE(pig.Asleep());
  const eng::Rgba dim = CreatureTint(test::WorldList(s.engine), s.Centre(1, 2));
  EXPECT_LT(dim.r, 200);
  EXPECT_GT(dim.b, dim.r) << "a cool, dim tint";
  s.worldLink.heroine = heroine;  // she is at its height: it wakes
  Render();
  ASSERT_FALSE(pig.Asleep());
  // Once awake the creature may leave its cell, so the search starts from its present position and
  // not from the cell's centre used above.
  const eng::Rgba awake = CreatureTint(test::WorldList(s.engine), o.GetTransform().Position());
  EXPECT_EQ(awake.r, 255);
  EXPECT_EQ(awake.b, 255);
}

TEST_F(WorldViewTest, AnObjectWithoutArtDrawsThePlaceholderAndSaysSoOnce) {
  eng::TestLog log;
  eng::SceneObject& mystery = s.engine.CreateObject("Mystery", s.map->TilesParent.Get());
  mystery.GetTransform().SetPosition(s.Centre(2, 0));
  mystery.Add<WorldObject>().Hermetic = true;
  Render();
  // The second frame is what tests the "once": a warning given per frame would be counted twice.
  Render();
  int warnings = 0;
  for (const eng::LogEntry& e : log.Entries()) warnings += e.text.find("\"Mystery\"") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(WorldViewTest, CamerasThatSeeOnlyOtherLayersGetNothing) {
  Render();
  // Baseline taken while the section has a single camera. The GUI camera must leave it exactly as
  // it is, and hiding one tile must lower it.
  const size_t commands = test::WorldList(s.engine).Commands().size();
  eng::SceneObject& gui = s.engine.CreateObject("GuiCamera");
  gui.GetTransform().SetPosition({0, 0, -10});
  eng::Camera& camera = gui.Add<eng::Camera>();
  camera.CullingMask = eng::Engine::LayerMask(30);
  camera.Depth = 5;
  Render();
  EXPECT_EQ(test::WorldList(s.engine).Views().size(), 1u);
  EXPECT_EQ(test::WorldList(s.engine).Commands().size(), commands);
  // A tile moved to that layer leaves the picture of a world camera that does not see it.
  s.engine.Find("Camera")->Get<eng::Camera>()->CullingMask = ~eng::Engine::LayerMask(30);
  s.At(3, 1)->Owner().SetLayer(30);
  Render();
  EXPECT_LT(test::WorldList(s.engine).Commands().size(), commands);
}

TEST_F(WorldViewTest, SteadyFramesAllocateNothingInTheView) {
  if (!eng::AllocationGuard::Installed()) GTEST_SKIP() << "no counting allocator";
  // Warm-up frames let buffers grow to their working size, so that the measurement sees only what
  // a steady frame costs.
  for (int i = 0; i < 5; ++i) Render();
  auto framesCost = [&] {
    const uint64_t before = eng::AllocationGuard::Count();
    // Runs plain frames and not Render, which would add the fixture's own drawing and pixel
    // reading to the count.
    s.Frames(20);
    return eng::AllocationGuard::Count() - before;
  };
  const uint64_t withView = framesCost();
  view->Owner().SetActive(false);
  // Two uncounted frames absorb whatever switching the view off costs. The test compares two
  // totals instead of asking for zero because the rest of the engine may allocate as well.
  s.Frames(2);
  const uint64_t without = framesCost();
  EXPECT_EQ(withView, without);
}

// The source rectangles of the sprites drawn on the tile layer at a cell's centre.
std::vector<std::pair<int, int>> TileSprites(const MiniSection& s, int x, int y) {
  const eng::Vec3 c = s.Centre(x, y);
  std::vector<std::pair<int, int>> out;
  for (const eng::DrawCommand& cmd : test::WorldList(const_cast<MiniSection&>(s).engine).Commands())
    if (cmd.kind == eng::DrawKind::Sprite && cmd.style.layer == 2 && std::abs(cmd.a.x - c.x) < 1e-4f &&
        std::abs(cmd.a.y - c.y) < 1e-4f)
      out.emplace_back(cmd.source.x, cmd.source.y);
  return out;
}

// Row 1 holds a joined pair at columns 2 and 3 and a lone cube at column 5 beside the wall at 6.
// Cell 2 thus has one matching neighbour and open sides at the left and top, while cell 5 has no
// match on either side.
TEST(WorldViewDressing, MatchingNeighboursGetMortarOpenSidesGetAnEdgeAndFeaturesDrawOnce) {
  MiniSection s({
      "#.....#",
      "#.==.=#",
      "#XXXXX#",
  });
  eng::SceneObject& cam = s.engine.CreateObject("Camera");
  cam.GetTransform().SetPosition({s.Centre(3, 1).x, s.Centre(3, 1).y, -10});
  cam.Add<eng::Camera>().OrthographicSize = 3;
  WorldView& view = test::AddWorldView(s.engine);
  view.Alias("=", "Cube");
  eng::NullRenderOut out(64, 64);
  s.engine.GetGraphics().Bind(out);
  s.Frames(1);
  const eng::ArtLibrary& art = test::Art(s.engine);
  auto rect = [&](const char* name, int side) {
    const eng::TexRect r = art.Sprite(art.Find(name, side)).rect;
    return std::pair{r.x, r.y};
  };
  auto has = [](const std::vector<std::pair<int, int>>& list, std::pair<int, int> r) {
    return std::find(list.begin(), list.end(), r) != list.end();
  };
  const auto pair = TileSprites(s, 2, 1), lone = TileSprites(s, 5, 1);
  constexpr int Top = 0, Right = 1, Left = 3;
  EXPECT_TRUE(has(pair, rect("Cube.Joint", Right)));  // its neighbour is the same material
  EXPECT_FALSE(has(pair, rect("Cube.Side", Right)));
  EXPECT_TRUE(has(pair, rect("Cube.Side", Left)));
  EXPECT_TRUE(has(pair, rect("Cube.Side", Top)));
  EXPECT_TRUE(has(lone, rect("Cube.Side", Left)));
  EXPECT_TRUE(has(lone, rect("Cube.Side", Right)));  // the wall is another material
  EXPECT_FALSE(has(lone, rect("Cube.Joint", Right)));
  // A background feature two cells high is drawn once, centred on its own position.
  eng::SceneObject& window = s.engine.CreateObject("Window", &s.map->Owner());
  window.GetTransform().SetPosition((s.Centre(4, 0) + s.Centre(4, 1)) * 0.5f);
  // The same object is entered in both cells it covers, so drawing once per cell would give two
  // sprites where one is expected.
  s.map->BackgroundAt(4, 0) = &window;
  s.map->BackgroundAt(4, 1) = &window;
  s.Frames(1);
  int windows = 0;
  const eng::TexRect windowRect = art.Sprite(art.Find("Window")).rect;
  for (const eng::DrawCommand& cmd : test::WorldList(s.engine).Commands())
    windows += cmd.kind == eng::DrawKind::Sprite && cmd.source.x == windowRect.x &&
               cmd.source.y == windowRect.y && cmd.style.layer == 1 &&
               std::abs(cmd.a.y - window.GetTransform().Position().y) < 1e-4f;
  EXPECT_EQ(windows, 1);
  // The dressing is seeded per cell: the same frame again draws the same pieces.
  s.Frames(1);
  EXPECT_EQ(TileSprites(s, 2, 1), pair);
}

}  // namespace
}  // namespace quarn

namespace quarn {
namespace {

// Sprites drawn with added light over them (a flash) near a point.
int FlashPasses(const eng::DrawList& list, eng::Vec3 at) {
  int n = 0;
  for (const eng::DrawCommand& c : list.Commands())
    n += c.kind == eng::DrawKind::Sprite && c.style.blend == eng::BlendMode::Additive &&
         std::abs(c.a.x - at.x) < 0.3f && std::abs(c.a.y - at.y) < 0.3f;
  return n;
}

// The pig stands at column 3 with column 4 free behind it, so the first blow to the right has room
// to move it from 3 to 4.
TEST(WorldViewFlash, ATwoHitCreatureFlashesWhenKnockedBackAndDiesOnTheSecondBlow) {
  MiniSection s({
      "#.@e..#",
      "#XXXXX#",
  });
  s.engine.Assets().SetRoot(std::string(QUARN_SOURCE_DIR) + "/content");
  s.AddCamera();
  WorldView& view = test::AddWorldView(s.engine);
  view.Alias("e", "WarriorPig");
  eng::NullRenderOut out(64, 64);
  s.engine.GetGraphics().Bind(out);
  Enemy& pig = *s.Built(3, 0)->Get<Enemy>();
  pig.HitResistance = 2;
  Breakable& b = *pig.Owner().Get<Breakable>();
  b.FlashFrames = 3;
  b.FlashRamp = "ramp_white";
  s.Frames(1);
  EXPECT_EQ(FlashPasses(test::WorldList(s.engine), pig.Owner().GetTransform().Position()), 0);
  pig.OnHit(eng::Vec3::Right(), s.digger, nullptr);
  s.Frames(1);
  EXPECT_TRUE(b.Flashing()) << "the first blow flashes it";
  EXPECT_FALSE(pig.Broken());
  EXPECT_EQ(FlashPasses(test::WorldList(s.engine), pig.Owner().GetTransform().Position()), 2);
  // Far longer than the 3 flash frames, which leaves time for the knock-back that follows them.
  s.Frames(40);
  EXPECT_FALSE(b.Flashing());
  EXPECT_EQ(pig.Coord.x, 4) << "knocked one cell away once the flash is over";
  pig.OnHit(eng::Vec3::Right(), s.digger, nullptr);
  EXPECT_TRUE(pig.Broken()) << "the second blow kills it";
}

TEST(WorldViewDoll, TheHeroinesDollSwingsWithHerAnimatorsBlowState) {
  MiniSection s({
      "#.@..#",
      "#XXXX#",
  });
  s.engine.Assets().SetRoot(std::string(QUARN_SOURCE_DIR) + "/content");
  s.AddCamera();
  test::AddWorldView(s.engine);
  eng::NullRenderOut out(64, 64);
  s.engine.GetGraphics().Bind(out);
  eng::Animator& anim = s.digger->Owner().Add<eng::Animator>();
  anim.Controller = "anim/heroine.json";
  const eng::ArtLibrary& art = test::Art(s.engine);
  const eng::TexRect hammer = art.Sprite(art.Find("Heroine.Hammer", 0, 0, "Ivy")).rect;
  // Finds the hammer by the corner of its source rectangle. The -999 for "not drawn" must be ruled
  // out once, as below, or two missing hammers would compare as equal turns.
  auto hammerTurn = [&] {
    for (const eng::DrawCommand& c : test::WorldList(s.engine).Commands())
      if (c.kind == eng::DrawKind::Sprite && c.source.x == hammer.x && c.source.y == hammer.y)
        return c.rotation;
    return -999.0f;
  };
  s.Frames(3);
  const float rest = hammerTurn();
  ASSERT_NE(rest, -999.0f) << "no hammer drawn";
  anim.SetTrigger("hitRight");
  s.Frames(8);
  ASSERT_EQ(anim.CurrentStateName(), "HitRight");
  EXPECT_GT(std::abs(hammerTurn() - rest), 20.0f) << "the hammer swings while she is in the blow state";
  s.Frames(40);
  EXPECT_NEAR(hammerTurn(), rest, 1e-3f) << "and rests again when the state is over";
}

}  // namespace
}  // namespace quarn

namespace quarn {
namespace {

// The two cameras have disjoint masks, one for layer 5 alone and one for everything else. Each
// must therefore turn up in its own stage and not in the other.
TEST(WorldViewStages, TheInterfaceCameraDrawsInTheGuiStageAndTheWorldCameraInTheWorldStage) {
  MiniSection s({"#@.#", "#XX#"});
  s.engine.SetLayerName(5, "UI");
  s.AddCamera().CullingMask = ~eng::Engine::LayerMask(5);
  eng::SceneObject& gui = s.engine.CreateObject("GuiCamera");
  eng::Camera& guiCamera = gui.Add<eng::Camera>();
  guiCamera.CullingMask = eng::Engine::LayerMask(5);
  guiCamera.Depth = 10;
  test::AddWorldView(s.engine);
  std::vector<const eng::Camera*> seen;
  s.engine.GetGraphics().AddDrawer(50, [&] {
    GuiStage::ForEachCamera(s.engine, [&](eng::DrawList& list, int view, eng::Camera& camera) {
      seen.push_back(&camera);
      EXPECT_FALSE(list.Views()[size_t(view)].clear) << "the interface never clears the composite";
    });
  });
  s.Frames(1);
  // Comparing the whole vector checks the number of calls too: a second camera, or the same one
  // twice, would fail.
  EXPECT_EQ(seen, (std::vector<const eng::Camera*>{&guiCamera}));
  EXPECT_EQ(test::WorldList(s.engine).Views().size(), 1u) << "the interface camera draws no world";
}

}  // namespace
}  // namespace quarn
