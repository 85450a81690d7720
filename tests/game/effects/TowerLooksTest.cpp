#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/art/ArtRecipe.hpp"
#include "engine/assets/AssetDb.hpp"
#include "engine/assets/Cloner.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/render/Camera.hpp"
#include "game/effects/CloudParticles.hpp"
#include "game/effects/DragonMesh.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/LightsView.hpp"
#include "game/effects/PaletteShade.hpp"
#include "game/effects/ParticleDrawer.hpp"
#include "game/enemies/Dragon.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/WorldCustomizer.hpp"
#include "tests/helpers/MiniSection.hpp"
#include "tests/helpers/WorldDrawing.hpp"

namespace quarn {
namespace {

using test::MiniSection;

struct HalloweenLink : test::HeroineWorldLink {
  WorldEvent CurrentWorld() override { return WorldEvent::Halloween; }
};

// The shipped art and day keyframes over a walled section with iron blocks and an arched window; the
// day cycle stands still where the test puts it.
class TowerLooksTest : public testing::Test {
 protected:
  TowerLooksTest()
      : s({
            "#.......#",
            "#.......#",
            "#.......#",
            "#XXXXXXX#",
        }) {
    s.engine.Assets().SetRoot(std::string(QUARN_SOURCE_DIR) + "/content");
    s.engine.QueueScreenSize(576, 384);
    SaveGame::Instance().SetTutorialComplete(true);
    cycle = &s.engine.CreateObject("DayCycle").Add<WorldCustomizer>();
    cycle->DayCycleSpeed = cycle->LoadingCycleSpeed = 0;
    s.Frames(1);
    eng::SceneObject& cam = s.engine.CreateObject("Camera");
    const eng::Vec3 middle = (s.Centre(0, 0) + s.Centre(8, 3)) * 0.5f;
    cam.GetTransform().SetPosition({middle.x, middle.y, -10});
    camera = &cam.Add<eng::Camera>();
    camera->OrthographicSize = 3;
    view = &test::AddWorldView(s.engine);
    view->SeeThrough = {"ArchWindow"};
    view->Alias("#", "TowerWall");
    view->Alias("X", "UnbreakableCube");
    TileMap& map = *s.map;
    map.BackgroundMatrix.assign(size_t(map.Columns) * size_t(map.Rows), {});
    eng::SceneObject& window = s.engine.CreateObject("ArchWindow", &map.Owner());
    window.GetTransform().SetPosition((s.Centre(2, 0) + s.Centre(3, 2)) * 0.5f);
    for (int x = 2; x <= 3; ++x)
      for (int y = 0; y <= 2; ++y) map.BackgroundMatrix[size_t(x * map.Rows + y)] = &window;
    renderer =
        eng::SdlRenderer::CreateOffscreen(s.engine.ScreenWidth(), s.engine.ScreenHeight(), s.engine.Text());
    s.engine.GetGraphics().Bind(*renderer);
  }
  ~TowerLooksTest() override { SaveGame::Reset(); }

  // The sprites drawn in a layer in the last frame.
  std::vector<eng::DrawCommand> Sprites(int layer) {
    std::vector<eng::DrawCommand> out;
    for (const eng::DrawCommand& c : test::WorldList(s.engine).Commands())
      if (c.kind == eng::DrawKind::Sprite && c.style.layer == layer) out.push_back(c);
    return out;
  }

  // The tints of the sprites drawn in a layer at a point of the day cycle.
  std::vector<eng::Rgba> Tints(float dayCycle, int layer) {
    cycle->DayCycle = dayCycle;
    cycle->BlendAll();
    s.Frames(1);
    std::vector<eng::Rgba> out;
    for (const eng::DrawCommand& c : Sprites(layer)) out.push_back(c.style.color);
    return out;
  }

  // Every channel of `tint` lies between the smallest and the largest change of `entries` from the
  // art's colours to keyframe `k`'s.
  ::testing::AssertionResult Between(eng::Rgba tint, int k, std::initializer_list<int> entries, int bank) {
    const eng::ArtPalette& art = test::Art(s.engine).Palette();
    const WorldKeyframe& key = cycle->DayKeyframes.at(size_t(k));
    const uint8_t got[3] = {tint.r, tint.g, tint.b};
    for (int ch = 0; ch < 3; ++ch) {
      float lo = 1, hi = 0;
      for (int e : entries) {
        const eng::Rgba base = art.Entry(e + bank, 0);
        const eng::Color now = key.Palette[size_t(e + bank)];
        const float b[3] = {float(base.r), float(base.g), float(base.b)}, n[3] = {now.r, now.g, now.b};
        const float ratio = std::min(1.0f, n[ch] * 255 / std::max(b[ch], 1.0f));
        lo = std::min(lo, ratio), hi = std::max(hi, ratio);
      }
      if (got[ch] < lo * 255 - 2 || got[ch] > hi * 255 + 2)
        return ::testing::AssertionFailure() << "channel " << ch << " is " << int(got[ch]) << ", not within ["
                                             << lo * 255 << ", " << hi * 255 << "]";
    }
    return ::testing::AssertionSuccess();
  }

  MiniSection s;
  WorldView* view = nullptr;
  eng::Camera* camera = nullptr;
  WorldCustomizer* cycle = nullptr;
  std::unique_ptr<eng::SdlRenderer> renderer;
};

TEST_F(TowerLooksTest, WallsTilesAndFeaturesTakeTheKeyframesPaletteOfTheirTower) {
  ASSERT_EQ(cycle->DayKeyframes.size(), 4u);
  HalloweenLink halloween;
  for (const int bank : {0, 16}) {
    s.world->SetGameLink(bank ? &halloween : &s.worldLink);
    // By day the palette is the art's own: everything shows as drawn.
    for (const int layer : {DrawLayer::Background, DrawLayer::Tiles}) {
      const std::vector<eng::Rgba> day = Tints(2, layer);
      ASSERT_FALSE(day.empty());
      for (const eng::Rgba& t : day) EXPECT_EQ(t, (eng::Rgba{255, 255, 255, 255})) << "bank " << bank;
    }
    for (const int k : {0, 1, 3}) {
      // The wall pieces and the window are painted in the wall stones (1, 2) and the outline.
      const std::vector<eng::Rgba> back = Tints(float(k), DrawLayer::Background);
      ASSERT_FALSE(back.empty());
      for (const eng::Rgba& t : back) EXPECT_TRUE(Between(t, k, {0, 1, 2}, bank)) << "keyframe " << k;
      EXPECT_LT(int(back[0].r) + back[0].g + back[0].b, 3 * 250)
          << "keyframe " << k << " left the wall as is";
      // The outer walls are stone too; the iron blocks are iron, steel and highlight.
      for (const eng::Rgba& t : Tints(float(k), DrawLayer::Tiles))
        EXPECT_TRUE(Between(t, k, {0, 1, 2, 5, 10, 15}, bank)) << "keyframe " << k;
    }
  }
  // Halfway from night to dawn, the tint lies between the two keyframes'.
  s.world->SetGameLink(&s.worldLink);
  const eng::Rgba night = Tints(0, DrawLayer::Background).at(0), dawn = Tints(1, DrawLayer::Background).at(0);
  const eng::Rgba half = Tints(0.5f, DrawLayer::Background).at(0);
  EXPECT_GT(half.g, std::min(night.g, dawn.g));
  EXPECT_LT(half.g, std::max(night.g, dawn.g));
}

// The shipped cloud effect kept round the camera: its clouds are puffs of the sky behind the windows,
// not particles over the tower, and those the descending camera leaves above come back below it.
TEST_F(TowerLooksTest, CloudsRoundTheCameraAreDrawnInTheSkyAndComeBackBelowAsItDescends) {
  eng::SceneObject& o = s.engine.CreateObject("Clouds");
  o.GetTransform().SetPosition(camera->Owner().GetTransform().Position());
  eng::ParticleEmitter& clouds = o.Add<eng::ParticleEmitter>();
  clouds.Effect = "Clouds";
  o.Add<CloudParticles>().Camera = camera;
  clouds.Play();
  cycle->DayCycle = 2;
  s.Frames(2);
  ASSERT_GE(clouds.GetParticles().size(), 9u);
  int puffs = 0;
  for (const eng::DrawCommand& c : Sprites(DrawLayer::Sky))
    puffs += c.style.depth == ParticleDrawer::CloudDepth;
  EXPECT_GT(puffs, 0);
  EXPECT_EQ(puffs % 3, 0) << "three puffs a cloud";
  EXPECT_TRUE(Sprites(DrawLayer::Particles).empty());
  // By night the clouds take the night palette's highlight.
  const auto cloud = [&] {
    for (const eng::DrawCommand& c : Sprites(DrawLayer::Sky))
      if (c.style.depth == ParticleDrawer::CloudDepth) return c.style.color;
    return eng::Rgba{0, 0, 0, 0};
  };
  cycle->BlendAll();
  s.Frames(1);
  const eng::Rgba day = cloud();
  cycle->DayCycle = 0;
  cycle->BlendAll();
  s.Frames(1);
  const eng::Rgba night = cloud();
  EXPECT_LT(int(night.r) + night.g + night.b, int(day.r) + day.g + day.b - 60);
  // Forty units down: nothing is left above the view and its margin.
  eng::Transform& t = camera->Owner().GetTransform();
  t.SetPosition(t.Position() + eng::Vec3{0, -40, 0});
  s.Frames(1);
  const float top = camera->ViewportToWorldPoint({1, 1, 0}).y;
  for (const eng::Particle& p : clouds.GetParticles()) EXPECT_LE(p.position.y, top + 4);
}

// The dragon's skin, not the tower alone, picks the palette its parts are drawn in.
TEST_F(TowerLooksTest, TheDragonIsDrawnInTheSkinItWears) {
  SaveGame::Instance().SetWorldLevel(1);  // asleep beside the top of the tower
  HalloweenLink halloween;
  s.world->SetGameLink(&halloween);
  const eng::ArtLibrary& art = test::Art(s.engine);
  for (const char* material : {"Halloween", "Default"}) {
    eng::SceneObject& o = s.engine.CreateObject("Dragon");
    o.GetTransform().SetPosition(s.Centre(1, 1));
    DragonMesh& skin = o.Add<DragonMesh>();
    skin.DefaultDragonMesh = skin.HalloweenDragonMesh = "Dragon";
    skin.DefaultDragonMaterial = "Default";
    skin.HalloweenDragonMaterial = material;
    o.Add<Dragon>();
    s.Frames(31);  // the view looks for a dragon now and then
    const int bank = std::string(material) == "Halloween" ? 16 : 0;
    const eng::TexRect body = art.Sprite(art.Find("Dragon.Body", 0, bank)).rect;
    const eng::TexRect other = art.Sprite(art.Find("Dragon.Body", 0, 16 - bank)).rect;
    int mine = 0, theirs = 0;
    for (int layer = DrawLayer::Sky; layer <= DrawLayer::Particles; ++layer)
      for (const eng::DrawCommand& c : Sprites(layer)) {
        const auto same = [&](const eng::TexRect& r) {
          return c.source.x == r.x && c.source.y == r.y && c.source.w == r.w && c.source.h == r.h;
        };
        mine += same(body);
        theirs += same(other);
      }
    EXPECT_GT(mine, 0) << material;
    EXPECT_EQ(theirs, 0) << material;
    s.engine.Destroy(o);
    s.Frames(1);
  }
  s.world->SetGameLink(&s.worldLink);
}

// A torch on the wall at night: the wall round its flame is lit in the torch's warm light, the same
// wall beyond its reach stays in the dim night ambient.
TEST_F(TowerLooksTest, ATorchLightsTheWallAroundItAtNight) {
  s.engine.CreateObject("Lights").Add<LightsView>();
  eng::SceneObject* tmpl = s.engine.Assets().Template("templates/backgrounds/Torch.json");
  ASSERT_NE(tmpl, nullptr);
  TileMap& map = *s.map;
  eng::SceneObject& torch = eng::Instantiate(*tmpl, &map.Owner());
  torch.GetTransform().SetPosition(s.Centre(7, 1));
  map.BackgroundMatrix[size_t(7 * map.Rows + 1)] = &torch;
  cycle->DayCycle = 0;
  cycle->BlendAll();
  s.Frames(12);  // the light builds its fan on its own frame
  s.engine.GetGraphics().Render(*renderer);
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer->ReadPixels(px, w, h));
  if (const char* dir = std::getenv("QUARN_SHOT_DIR"); dir && *dir)
    renderer->SaveScreenshot(std::string(dir) + "/torch_at_night.png");
  const eng::OrthoView v = test::WorldList(s.engine).Views().at(0);
  // Mean luminance and red share of the square of half a unit round a cell's centre.
  const auto around = [&](int x, int y, double& red) {
    const eng::Vec3 c = s.Centre(x, y);
    const eng::Vec2 at = v.WorldToPixel({c.x, c.y});
    const int r = int(0.35f * v.PixelsPerUnitY());
    double lum = 0, rs = 0, all = 0;
    int n = 0;
    for (int py = int(at.y) - r; py < int(at.y) + r; ++py)
      for (int qx = int(at.x) - r; qx < int(at.x) + r; ++qx, ++n) {
        const uint32_t p = px[size_t(h - 1 - py) * size_t(w) + size_t(qx)];
        const double R = (p >> 16) & 255, G = (p >> 8) & 255, B = p & 255;
        lum += 0.2126 * R + 0.7152 * G + 0.0722 * B;
        rs += R, all += R + G + B;
      }
    red = rs / std::max(all, 1.0);
    return lum / n;
  };
  double nearRed = 0, farRed = 0;
  const double lit = around(6, 1, nearRed), dim = around(4, 0, farRed);
  EXPECT_GT(lit, dim * 1.3) << "lit " << lit << ", dim " << dim;
  EXPECT_GT(nearRed, farRed + 0.03) << "the torchlight is warm";
}

TEST(PaletteShadeTest, InksAreWeighedByTheAreaTheyCoverAndColoursOutsideThePaletteStayAsDrawn) {
  eng::ArtRecipe r;
  r.size = {1, 1};
  eng::ArtLayer base;  // the whole canvas in entry 3
  base.fill.a.index = 3;
  eng::ArtLayer spot = base;  // a quarter of it in entry 5, half see-through
  spot.size = {0.5f, 0.5f};
  spot.fill.a.index = 5;
  spot.alpha = 0.5f;
  eng::ArtLayer skin = base;  // a named colour the palette does not hold
  skin.size = {0.5f, 0.5f};
  skin.fill.a.kind = eng::ArtInk::Kind::Named;
  skin.fill.a.name = "skin";
  eng::ArtLayer erased = base;  // erasing paints nothing
  erased.blend = eng::ArtBlend::Erase;
  r.layers = {base, spot, skin, erased};
  const PaletteShade::Inks inks = PaletteShade::InksOf(r, 16, 0);
  ASSERT_EQ(inks.count, 2);
  EXPECT_EQ(inks.entry[0], 19);  // built for the Halloween bank
  EXPECT_FLOAT_EQ(inks.weight[0], 1);
  EXPECT_EQ(inks.entry[1], 21);
  EXPECT_FLOAT_EQ(inks.weight[1], 0.125f);
  EXPECT_FLOAT_EQ(inks.other, 0.25f);
}

}  // namespace
}  // namespace quarn
