#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/anim/ClipPlayer.hpp"
#include "engine/assets/AssetDb.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/loop/AllocationGuard.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/mechanics/StoreCube.hpp"
#include "tests/helpers/MiniSection.hpp"
#include "tests/helpers/WorldDrawing.hpp"

namespace quarn {
namespace {

using test::MiniSection;

const std::string kContent = std::string(QUARN_SOURCE_DIR) + "/content";

// A section of the shipped art at phone size, drawn through the engine's stages twice: into SDL's
// software renderer off screen (the headless screenshot) and into a window's renderer under the
// software driver (what a player sees). Both must give the same pixels.
class StageScreenshot : public testing::Test {
 protected:
  // A fresh section of the given screen size, drawn into `out` from its first frame.
  void Build(int width, int height, eng::IRenderOut& out) {
    s = std::make_unique<MiniSection>(std::vector<std::string>{
        "#.......#",
        "#.......#",
        "#...@...#",
        "#.=.=.O.#",
        "#.......#",
        "#XXXXXXX#",
    });
    s->engine.Assets().SetRoot(kContent);
    s->engine.QueueScreenSize(width, height);
    s->Frames(1);
    eng::SceneObject& cam = s->engine.CreateObject("Camera");
    const eng::Vec3 middle = s->Centre(4, 3);
    cam.GetTransform().SetPosition({middle.x, middle.y, -10});
    cam.Add<eng::Camera>().OrthographicSize = 8.0f;  // nine columns across a portrait screen
    view = &test::AddWorldView(s->engine);
    for (auto [glyph, recipe] :
         {std::pair{"#", "TowerWall"}, {"=", "Cube"}, {"X", "UnbreakableCube"}, {"O", "StoreCube"}})
      view->Alias(glyph, recipe);
    s->engine.GetGraphics().Bind(out);
    output = &out;
  }

  // Plays a scenario twice, once drawn by a window's renderer under the software driver (what a
  // player sees) and once off screen (the headless screenshot): the pictures must be equal. The
  // scenario calls Shoot(); the checks read the off-screen run's pixels.
  template <class F>
  void Twice(int width, int height, F scenario) {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    eng::SdlWindowConfig wc;
    wc.width = width;
    wc.height = height;
    auto window = eng::SdlWindow::Create(wc);
    ASSERT_NE(window, nullptr);
    {
      eng::SdlRenderer onWindow(window->Renderer(), textEngine.Text());
      Build(width, height, onWindow);
      shots.clear();
      scenario();
      windowShots = shots;
      s.reset();
    }
    window.reset();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    offscreen = eng::SdlRenderer::CreateOffscreen(width, height, textEngine.Text());
    ASSERT_NE(offscreen, nullptr);
    Build(width, height, *offscreen);
    shots.clear();
    scenario();
    ASSERT_EQ(shots.size(), windowShots.size());
    for (size_t i = 0; i < shots.size(); ++i) {
      size_t differing = 0;
      for (size_t k = 0; k < shots[i].size(); ++k) differing += shots[i][k] != windowShots[i][k];
      EXPECT_EQ(differing, 0u) << "picture " << i << " differs between the window and headless";
    }
  }

  eng::ParticleEmitter& Emitter(const char* effect, eng::Vec3 at, eng::SceneObject* parent = nullptr) {
    eng::SceneObject& o = s->engine.CreateObject(effect, parent);
    o.GetTransform().SetPosition(at);
    eng::ParticleEmitter& p = o.Add<eng::ParticleEmitter>();
    p.Effect = effect;
    return p;
  }

  // Renders the frame just built and keeps its pixels.
  void Shoot(const std::string& name) {
    s->engine.GetGraphics().Render(*output);
    int w = 0, h = 0;
    auto* sdl = static_cast<eng::SdlRenderer*>(output);
    ASSERT_TRUE(sdl->ReadPixels(pixels, w, h));
    shots.push_back(pixels);
    width = w;
    height = h;
    // QUARN_SHOT_DIR keeps the pictures for a person to look at.
    if (const char* dir = std::getenv("QUARN_SHOT_DIR"); dir && *dir && sdl == offscreen.get())
      sdl->SaveScreenshot(std::string(dir) + "/" + name + "_" + std::to_string(w) + "x" + std::to_string(h) +
                          ".png");
  }

  uint32_t At(eng::Vec3 world) const {
    const eng::OrthoView& v = s->engine.GetGraphics().Stage(eng::Graphics::World).list.Views().at(0);
    const eng::Vec2 px = v.WorldToPixel({world.x, world.y});
    return pixels[size_t(height - 1 - int(px.y)) * size_t(width) + size_t(px.x)];
  }
  // Pixels of a cell (its middle half) for which pred holds.
  template <class P>
  int Count(eng::Vec3 centre, float half, P pred) const {
    int n = 0;
    for (float dy = -half; dy <= half; dy += 0.05f)
      for (float dx = -half; dx <= half; dx += 0.05f) n += pred(At(centre + eng::Vec3{dx, dy, 0}));
    return n;
  }
  static int R(uint32_t p) { return int((p >> 16) & 255); }
  static int G(uint32_t p) { return int((p >> 8) & 255); }
  static int B(uint32_t p) { return int(p & 255); }

  std::unique_ptr<MiniSection> s;
  WorldView* view = nullptr;
  eng::Engine textEngine;  // owns the fonts and the layout the renderers draw text with
  std::unique_ptr<eng::SdlRenderer> offscreen;
  eng::IRenderOut* output = nullptr;
  std::vector<uint32_t> pixels;
  std::vector<std::vector<uint32_t>> shots, windowShots;
  int width = 0, height = 0;
};

constexpr std::pair<int, int> kSizes[] = {{540, 960}, {1080, 1920}};

TEST_F(StageScreenshot, DebrisDustAndFireInFlight) {
  for (auto [w, h] : kSizes) {
    eng::ParticleEmitter* flying = nullptr;
    Twice(w, h, [&] {
      Breakable& block = *s->Built(2, 3)->Get<Breakable>();
      eng::ParticleEmitter& debris = Emitter("DebrisBlock", s->Centre(2, 3), &block.Owner());
      debris.Owner().SetActive(false);
      block.BreakParticles = &debris;
      eng::ParticleEmitter& dust = Emitter("LandingDust", s->Centre(4, 2) + eng::Vec3{0, -0.45f, 0});
      eng::ParticleEmitter& fire = Emitter("Fire", s->Centre(6, 4) + eng::Vec3{0, -0.3f, 0});
      fire.Play();
      s->Frames(30);  // the fire burns for a while
      block.Break(eng::Vec3::Up(), nullptr);
      dust.Play();  // she lands as the block goes
      s->Frames(8);
      EXPECT_GT(dust.GetParticles().size(), 4u) << "dust in flight";
      Shoot("particles");
      flying = &debris;
    });
    eng::ParticleEmitter& debris = *flying;
    EXPECT_GT(debris.GetParticles().size(), 8u);
    // Debris in the block's colours above where it stood, glowing fire over the floor of its cell.
    int warm = 0;
    for (const eng::Particle& q : debris.GetParticles()) {
      const uint32_t p = At({q.position.x, q.position.y, 0});
      warm += R(p) > 120 && R(p) > B(p) + 40;
    }
    EXPECT_GT(warm, int(debris.GetParticles().size()) / 2) << "debris squares show the block's colours";
    EXPECT_GT(Count(s->Centre(6, 4), 0.2f, [](uint32_t p) { return R(p) > 200 && G(p) > 90; }), 5)
        << "no flames";
  }
}

TEST_F(StageScreenshot, ABlockInItsBreakFlash) {
  for (auto [w, h] : kSizes) {
    int warmBefore = 0, white = 0, after = 0;
    Twice(w, h, [&] {
      Breakable& block = *s->Built(4, 3)->Get<Breakable>();
      block.FlashFrames = 2;
      block.FlashRamp = "ramp_white";
      s->Frames(1);
      Shoot("before_flash");
      warmBefore = Count(s->Centre(4, 3), 0.3f, [](uint32_t p) { return R(p) > 150 && B(p) < 120; });
      block.Break(eng::Vec3::Down(), nullptr);
      s->Frames(1);
      Shoot("break_flash");
      white = Count(s->Centre(4, 3), 0.3f, [](uint32_t p) { return R(p) > 235 && G(p) > 235 && B(p) > 235; });
      s->Frames(2);
      Shoot("after_flash");
      after = Count(s->Centre(4, 3), 0.3f, [](uint32_t p) { return R(p) > 235 && G(p) > 235 && B(p) > 235; });
    });
    EXPECT_GT(warmBefore, 100);
    EXPECT_GT(white, warmBefore * 8 / 10) << "the block is drawn in the ramp's white while it flashes";
    EXPECT_EQ(after, 0) << "gone once the flash is over";
  }
}

TEST_F(StageScreenshot, AStoreCubeWithItsPriceBadgeAndItsRefusal) {
  for (auto [w, h] : kSizes) {
    int gold = 0, dark = 0, title = 0, redBefore = 0, redAfter = 0;
    Twice(w, h, [&] {
      eng::SceneObject* itemObject = s->engine.Assets().Template("items/BombX3.json");
      ASSERT_NE(itemObject, nullptr);
      StoreCube& store = *s->Built(6, 3)->Get<StoreCube>();
      eng::SceneObject& price = s->engine.CreateObject("Price", &store.Owner());
      store.CostContainer = &price;
      store.IconScale = {0.6f, 0.6f, 0.6f};
      eng::SceneObject& bump = s->engine.CreateObject("NotEnoughUp", &store.Owner());
      eng::ClipPlayer& clip = bump.Add<eng::ClipPlayer>();
      clip.ClipPath = "anim/store_not_enough_up.json";
      store.NotEnoughUpSequence = &clip;
      store.Choose(*itemObject->Get<ItemDef>());
      ASSERT_FALSE(store.CostText.empty());
      // She stands right above it: the item's name shows under the cube.
      s->digger->MoveCoord({s->map->Index, 6, 2});
      s->digger->Owner().GetTransform().SetPosition(s->Centre(6, 2));
      s->Frames(2);
      Shoot("store_cube");
      const eng::Vec3 cube = s->Centre(6, 3);
      gold = Count(cube + eng::Vec3{0, -0.3f, 0}, 0.14f,
                   [](uint32_t p) { return R(p) > 200 && G(p) > 150 && B(p) < 120; });
      dark = Count(cube + eng::Vec3{0, -0.3f, 0}, 0.14f, [](uint32_t p) { return R(p) < 60 && G(p) < 60; });
      title =
          Count(cube + eng::Vec3{0, -0.8f, 0}, 0.14f, [](uint32_t p) { return R(p) > 220 && G(p) > 220; });
      redBefore = Count(cube, 0.3f, [](uint32_t p) { return R(p) > G(p) + 90; });
      clip.Play();
      s->Frames(3);
      Shoot("store_refused");
      redAfter = Count(cube, 0.3f, [](uint32_t p) { return R(p) > G(p) + 90; });
    });
    EXPECT_GT(gold, 3) << "the price is written in gold on the badge";
    EXPECT_GT(dark, 10) << "on a dark badge";
    EXPECT_GT(title, 3) << "the item's name under the cube";
    EXPECT_GT(redAfter, redBefore + 30) << "a refused blow flushes the cube red";
  }
}

// Stepping particles in flight, building every stage's draw list and rendering it cost no
// allocation frame to frame.
TEST_F(StageScreenshot, FramesWithParticlesFlyingAllocateNothing) {
  if (!eng::AllocationGuard::Installed()) GTEST_SKIP() << "no counting allocator";
  offscreen = eng::SdlRenderer::CreateOffscreen(540, 960, textEngine.Text());
  ASSERT_NE(offscreen, nullptr);
  Build(540, 960, *offscreen);
  eng::ParticleEmitter& fire = Emitter("Fire", s->Centre(2, 4));
  eng::ParticleEmitter& dust = Emitter("LandingDust", s->Centre(4, 2));
  eng::ParticleEmitter& sparks = Emitter("Sparks", s->Centre(5, 4));
  fire.Play();
  eng::Graphics& g = s->engine.GetGraphics();
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      if (i % 10 == 0) dust.Play(), sparks.Play();
      s->engine.Particles().Step(1.0f / 60);
      g.BeginFrame(540, 960);
      g.BuildFrame();
      g.Render(*offscreen);
    }
  };
  frames(60);
  const uint64_t before = eng::AllocationGuard::Count();
  frames(60);
  EXPECT_EQ(eng::AllocationGuard::Count() - before, 0u);
  EXPECT_GT(fire.GetParticles().size(), 10u);
}

}  // namespace
}  // namespace quarn
