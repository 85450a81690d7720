/*
 * Draws the game's hazards off screen and judges the pictures by counting pixels of a telling
 * colour at chosen places in the world. A test builds a HazardArt arena, runs its clock to a
 * moment of the hazard's cycle and calls Shoot, which renders and reads the pixels back; Count and
 * At then look into that last picture. Since the next Shoot overwrites it, whatever is to be
 * compared between two moments must be counted or copied before the next one. The colour
 * predicates tell steel, scales, flame and smoke apart, and the tests run at two screen sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDb.hpp"
#include "engine/assets/Cloner.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/base/Log.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/loop/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/enemies/Dragon.hpp"
#include "game/enemies/FinalDragon.hpp"
#include "game/enemies/Thwomp.hpp"
#include "game/enemies/ThwompCube.hpp"
#include "game/progression/SaveGame.hpp"
#include "tests/game/enemies/EnemyArena.hpp"
#include "tests/helpers/WorldDrawing.hpp"

namespace quarn {
namespace {

using test::EnemyArena;

// The shipped hazards in a small arena of the shipped art, drawn off screen at a phone's size. With
// QUARN_SHOT_DIR set the pictures are kept for a person to look at.
class HazardArt {
 public:
  // The camera looks at the centre of cell (x, y).
  HazardArt(const std::vector<std::string>& rows, int width, int height, int x, int y)
      : arena(rows), width_(width), height_(height) {
    eng::Engine& engine = arena.s->engine;
    engine.QueueScreenSize(width, height);
    // The arena's own camera, framed like a phone's: nine columns across a portrait screen.
    const eng::Vec3 centre = arena.s->Centre(x, y);
    arena.camera->Owner().GetTransform().SetPosition({centre.x, centre.y, -10});
    // Half the height of the view: 16 cells are seen from top to bottom, and 16 * 540 / 960 = 9
    // across.
    arena.camera->OrthographicSize = 8.0f;
    view = &test::AddWorldView(engine);
    // Ties the arena's one-character tile names to the art recipes they are drawn with.
    for (auto [glyph, recipe] : {std::pair{"#", "TowerWall"}, {"=", "Cube"}, {"X", "UnbreakableCube"}})
      view->Alias(glyph, recipe);
    renderer = eng::SdlRenderer::CreateOffscreen(width, height, textEngine.Text());
    engine.GetGraphics().Bind(*renderer);
  }

  // An object from a shipped template placed in cell (x, y) of the arena.
  WorldObject& Place(const char* path, int x, int y) {
    eng::SceneObject* tmpl = arena.s->engine.Assets().Template(path);
    EXPECT_NE(tmpl, nullptr) << path;
    // Made under the map's tile parent, because the position set next is local to the map.
    eng::SceneObject& o = eng::Instantiate(*tmpl, arena.s->map->TilesParent.Get());
    o.GetTransform().SetLocalPosition(arena.s->map->LocalPosition({x, y}));
    WorldObject& wo = *o.Get<WorldObject>();
    // The object knows its cell and the map holds it there before Initialize runs, so that it
    // starts as a tile already in place.
    wo.Coord = {arena.s->map->Index, x, y};
    arena.s->map->SetTileAt(x, y, &wo);
    wo.Initialize();
    return wo;
  }

  void Shoot(const std::string& name) {
    arena.s->engine.GetGraphics().Render(*renderer);
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    if (const char* dir = std::getenv("QUARN_SHOT_DIR"); dir && *dir)
      renderer->SaveScreenshot(std::string(dir) + "/" + name + "_" + std::to_string(w) + "x" +
                               std::to_string(h) + ".png");
  }
  // The colour at a world position in the last picture. Positions outside the picture give 0,
  // which none of the colour tests here accepts, so a region off the screen counts as empty rather
  // than failing.
  uint32_t At(eng::Vec3 world) const {
    const eng::OrthoView& v = test::WorldList(arena.s->engine).Views().at(0);
    const eng::Vec2 px = v.WorldToPixel({world.x, world.y});
    if (px.x < 0 || px.y < 0 || px.x >= float(width_) || px.y >= float(height_)) return 0;
    // WorldToPixel counts y upwards while the picture's rows run from the top down: a y of 0 reads
    // row height - 1.
    return pixels[size_t(height_ - 1 - int(px.y)) * size_t(width_) + size_t(px.x)];
  }
  // Counts sample points, not pixels: a grid 0.05 apart in world units, whatever the resolution. A
  // half size of 0.4 gives about 17 by 17, or 289 points, so the same thresholds serve both screen
  // sizes.
  template <class P>
  int Count(eng::Vec3 centre, eng::Vec2 half, P pred) const {
    int n = 0;
    for (float dy = -half.y; dy <= half.y; dy += 0.05f)
      for (float dx = -half.x; dx <= half.x; dx += 0.05f) n += pred(At(centre + eng::Vec3{dx, dy, 0}));
    return n;
  }
  // Pixels are packed with red in bits 16 to 23, green in 8 to 15 and blue in the lowest eight.
  static int R(uint32_t p) { return int((p >> 16) & 255); }
  static int G(uint32_t p) { return int((p >> 8) & 255); }
  static int B(uint32_t p) { return int(p & 255); }
  eng::Vec3 Centre(int x, int y) const { return arena.s->Centre(x, y); }

  // A separate engine that supplies the renderer's text. It's declared before the renderer, so
  // it's built first and destroyed after it.
  eng::Engine textEngine;
  EnemyArena arena;
  WorldView* view = nullptr;
  std::unique_ptr<eng::SdlRenderer> renderer;
  std::vector<uint32_t> pixels;

 private:
  int width_, height_;
};

// Both are 9:16, so the same part of the world is in view and just the pixel density differs.
constexpr std::pair<int, int> kSizes[] = {{540, 960}, {1080, 1920}};

// Steel of the rod: cold, light grey-blue.
bool Steel(uint32_t p) {
  // Blue must not fall below red: (120, 130, 140) passes, a warm grey such as (140, 130, 120)
  // doesn't.
  return HazardArt::B(p) > 110 && HazardArt::B(p) >= HazardArt::R(p) && HazardArt::G(p) > 100;
}

TEST(HazardArtTest, ACrusherShiversRedBeforeItFallsAndItsArmReachesFromBaseToHead) {
  for (auto [w, h] : kSizes) {
    eng::TestLog log;
    HazardArt art({"#XXXXX#", "#X...X#", "#X...X#", "#X...X#", "#X...X#", "#X.@.X#", "#XXXXX#"}, w, h, 3, 3);
    art.arena.Seconds(0.2f);
    auto& base = dynamic_cast<ThwompCube&>(art.Place("templates/ThwompCube.json", 3, 0));
    // The offset is set against the fixed clock. The still picture comes about 0.2 s from here,
    // before the offset is reached; the trembling one at about 0.87 s and the last at about 1.37
    // s. The long period keeps a second cycle out of the test.
    base.Offset = eng::Time::FixedNow() + 0.5f;
    base.Period = 100;
    art.arena.Seconds(0.2f);
    art.arena.Frames(1);
    art.Shoot("crusher_still");
    const eng::Vec3 home = art.Centre(3, 0);
    const int redStill =
        art.Count(home, {0.4f, 0.4f}, [](uint32_t p) { return HazardArt::R(p) > HazardArt::G(p) + 40; });
    art.arena.Seconds(0.65f);
    ASSERT_TRUE(base.Trembling());
    art.Shoot("crusher_trembling");
    const int redTremble =
        art.Count(home, {0.4f, 0.4f}, [](uint32_t p) { return HazardArt::R(p) > HazardArt::G(p) + 40; });
    EXPECT_GT(redTremble, redStill + 50) << "the tremble shows: the base flushes red";
    // Out: the head has left home and the rod fills the cells it crossed.
    art.arena.Seconds(0.5f);
    ASSERT_NE(base.Head(), nullptr);
    art.Shoot("crusher_out");
    const eng::Vec3 tip = base.Head()->Owner().GetTransform().Position();
    EXPECT_LT(tip.y, home.y - 2.5f) << "the head is out";
    // Whole cells between base and head, without the head's own. A tip 3 below home gives int(3.5)
    // - 1 = 2, so cells 1 and 2 are checked; the 2.5 demanded above means at least two.
    const int rodCells = int(home.y - tip.y + 0.5f) - 1;
    for (int k = 1; k <= rodCells; ++k)
      EXPECT_GT(art.Count(home - eng::Vec3{0, float(k), 0}, {0.1f, 0.3f}, Steel), 20) << "rod in cell " << k;
    EXPECT_EQ(art.Count(art.Centre(2, 2), {0.3f, 0.3f}, Steel), 0) << "beside the rod the shaft is open";
    EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "No art recipe"));
  }
}

// The dragon's own green (the default tower's leaf green, brightest of the three channels).
bool Scales(uint32_t p) {
  // Green has to lead both other channels by more than 15: (60, 140, 70) passes, while grey or
  // white of any brightness fails.
  return HazardArt::G(p) > 90 && HazardArt::G(p) > HazardArt::R(p) + 15 &&
         HazardArt::G(p) > HazardArt::B(p) + 15;
}
bool Flame(uint32_t p) {
  // The limit on blue keeps white out: (240, 160, 60) is flame, (255, 255, 255) isn't.
  return HazardArt::R(p) > 220 && HazardArt::G(p) > 110 && HazardArt::B(p) < 140;
}

TEST(HazardArtTest, TheDragonSwoopsOntoTheWallOfHerRowBreathesFireAlongItAndLeaves) {
  for (auto [w, h] : kSizes) {
    eng::TestLog log;
    // Centred on column 3, the nine visible columns run from -1 to 7, so the cell outside either
    // wall is in the picture, whichever side the dragon picks.
    HazardArt art({"#######", "#.....#", "#..@..#", "#XXXXX#", "#XXXXX#", "#XXXXX#"}, w, h, 3, 2);
    SaveGame::Instance().SetWorldLevel(7);  // no grace delay, no sleep
    art.arena.Seconds(0.2f);
    eng::SceneObject& body = art.arena.s->engine.CreateObject("Dragon");
    Dragon& dragon = body.Add<Dragon>();
    // The dragon is put together in code here, so its fire emitter has to be made and assigned by
    // hand.
    dragon.FireEffect = &art.arena.s->engine.CreateObject("Fire", &body).Add<eng::ParticleEmitter>();
    art.arena.Seconds(Dragon::WakeSeconds + 0.12f);
    ASSERT_NE(dragon.CurrentSpot(), nullptr);
    // Position and side are taken while the spot is current; the later checks use these copies,
    // even after the dragon has left.
    const eng::Vec3 wall = dragon.CurrentSpot()->AttackTile->Owner().GetTransform().Position();
    const float out = dragon.CurrentSpot()->Direction.x > 0 ? -1.0f : 1.0f;  // from the wall outward
    const eng::Vec3 outside = wall + eng::Vec3{out * 1.0f, 0, 0};
    art.Shoot("dragon_swooping");
    const int swooping = art.Count(outside, {0.45f, 0.45f}, Scales);
    art.arena.Seconds(0.8f);
    art.Shoot("dragon_perched");
    EXPECT_GT(art.Count(outside, {0.45f, 0.45f}, Scales), swooping + 40) << "perched right outside the wall";
    EXPECT_EQ(art.Count(art.Centre(3, 1), {0.4f, 0.4f}, Flame), 0) << "no fire before the breath";
    // 0.12 + 0.8 = 0.92 s have passed since WakeSeconds ran out, so this wait ends 0.07 s after
    // AttackEventTime, counted from there.
    art.arena.Seconds(Dragon::AttackEventTime - 1.0f + 0.15f);
    art.Shoot("dragon_breath");
    // The fire runs along her row from the wall to her.
    for (int x : {4, 5})
      EXPECT_GT(art.Count(art.Centre(x, 2), {0.4f, 0.25f}, Flame), 10) << "flames in column " << x;
    EXPECT_EQ(art.Count(art.Centre(4, 1), {0.4f, 0.3f}, Flame), 0) << "the row above stays clear";
    // Her death slows the clock down: it leaves by the scaled clock.
    const float leaves = dragon.AttackStart() + Dragon::LaunchEventTime + DragonDrawer::LeaveSeconds;
    // The frame limit ends the loop even if the scaled clock never gets to the leaving time.
    for (int i = 0; i < 1200 && eng::Time::Now() < leaves + 0.05f; ++i) art.arena.Frames(1);
    art.Shoot("dragon_gone");
    EXPECT_EQ(art.Count(outside, {0.45f, 0.45f}, Scales), 0) << "it flew off";
    EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "No art recipe"));
  }
}

// Grey and light: smoke against the dark sky outside the tower.
bool Smoke(uint32_t p) {
  const int r = HazardArt::R(p), g = HazardArt::G(p), b = HazardArt::B(p);
  // Nearly equal channels make it grey, and red above 60 keeps the dark background out.
  return r > 60 && std::abs(r - g) < 20 && std::abs(g - b) < 24;
}

TEST(HazardArtTest, OnTheFirstLevelTheDragonSleepsBesideTheTopOfTheTowerSmokeRisingFromItsNostril) {
  for (auto [w, h] : kSizes) {
    HazardArt art({"#.....#", "#..@..#", "#XXXXX#", "#XXXXX#"}, w, h, 1, 1);
    SaveGame::Instance().SetWorldLevel(1);
    eng::Engine& engine = art.arena.s->engine;
    // The shipped dragon, loaded as the game loads it: a scene of its own.
    engine.GetScenes().Register("Dragon", [](eng::Engine& e, eng::Scene& scene) {
      EXPECT_TRUE(e.Assets().BuildSceneFile("scenes/Dragon.scene.json", scene));
    });
    engine.GetScenes().LoadAdditiveAsync("Dragon");
    art.arena.Frames(2);
    eng::Scene* scene = engine.GetScenes().Get("Dragon");
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->RootObjects().empty());
    Dragon* dragon = scene->RootObjects().front()->Get<Dragon>();
    ASSERT_NE(dragon, nullptr);
    art.arena.Seconds(1);
    ASSERT_FALSE(dragon->Awake());
    art.Shoot("dragon_asleep");
    const eng::Vec3 origin = art.arena.s->map->Owner().GetTransform().Position();
    EXPECT_GT(art.Count(origin + eng::Vec3{-1.2f, -1.5f, 0}, {0.6f, 0.4f}, Scales), 60)
        << "curled outside the top of the left wall";
    // Round its snout: the smoke's light puffs, then, once they are cleared away, what is behind them.
    const eng::Vec3 snout = dragon->Owner().GetTransform().Position() + eng::Vec3{-0.2f, -1.2f, 0};
    // Copied now because the second Shoot replaces the pixels. The loops further down must visit
    // the points in this same order, as they pair them up by index.
    std::vector<uint32_t> smoky;
    for (float dy = -0.6f; dy <= 0.6f; dy += 0.05f)
      for (float dx = -0.6f; dx <= 0.6f; dx += 0.05f) smoky.push_back(art.At(snout + eng::Vec3{dx, dy, 0}));
    ASSERT_FALSE(dragon->SleepParticles.empty());
    for (const auto& puff : dragon->SleepParticles) puff->Clear();
    // A single frame, so little but the cleared smoke differs between the two pictures.
    art.arena.Frames(1);
    art.Shoot("dragon_asleep_clear");
    int lighter = 0;
    size_t i = 0;
    for (float dy = -0.6f; dy <= 0.6f; dy += 0.05f)
      for (float dx = -0.6f; dx <= 0.6f; dx += 0.05f) {
        const uint32_t clear = art.At(snout + eng::Vec3{dx, dy, 0}), puff = smoky[i++];
        // A point counts if it's smoke-coloured and its red dropped by more than 20 once the puffs
        // were gone: 100 before and 70 after counts, while grey that stayed the same doesn't.
        lighter += Smoke(puff) && HazardArt::R(puff) > HazardArt::R(clear) + 20;
      }
    EXPECT_GT(lighter, 8) << "smoke rises from its nostril";
  }
}

// The end section's layout: the dragon's body over the two right columns, its head at the top.
const std::vector<std::string> kEnd{
    "#.......XX#", "#.......XX#", "#..........#", "#.........#", "#=======..#", "#.........#",
    "#.........#", "#.........#", "#.........#",  "#..@......#", "#XXXXXXXXX#", "#XXXXXXXXX#",
};

TEST(HazardArtTest, TheFinalDragonSitsOverItsCellsFlashesWhenStruckAndSlumpsWhenDead) {
  std::vector<std::string> rows = kEnd;
  // Brings row 2 to eleven characters, the width of the other rows.
  rows[2] = "#.........#";
  for (auto [w, h] : kSizes) {
    eng::TestLog log;
    HazardArt art(rows, w, h, 5, 6);
    art.arena.s->map->IsEnd = true;
    eng::SceneObject& o = art.arena.s->engine.CreateObject("Dragon", &art.arena.s->map->Owner());
    o.GetTransform().SetLocalPosition(art.arena.s->map->LocalPosition({8, 10}));
    FinalDragon& dragon = o.Add<FinalDragon>();
    art.arena.Seconds(0.3f);
    art.Shoot("final_dragon");
    // Its scales or its warm belly; bright: lit up by a flash.
    auto body = [&](int x, int y) {
      return art.Count(art.Centre(x, y), {0.4f, 0.4f}, [](uint32_t p) {
        return Scales(p) || (HazardArt::R(p) > 150 && HazardArt::G(p) > 100 && HazardArt::B(p) < 110);
      });
    };
    auto bright = [&](int x, int y) {
      // The weakest channel must exceed 190, so nearly white points count and strongly coloured
      // ones don't: (255, 220, 120) fails.
      return art.Count(art.Centre(x, y), {0.4f, 0.4f}, [](uint32_t p) {
        return std::min({HazardArt::R(p), HazardArt::G(p), HazardArt::B(p)}) > 190;
      });
    };
    for (int y : {4, 6, 8}) EXPECT_GT(body(8, y) + body(9, y), 150) << "its body over row " << y;
    EXPECT_GT(body(8, 2), 60) << "its head at the top";
    EXPECT_EQ(body(3, 6), 0) << "the rest of the section is clear";
    // Both are counted before the blow, since the next Shoot replaces the picture they are read
    // from.
    const int headBefore = body(8, 2), brightBefore = bright(8, 6);
    dragon.OnHit(eng::Vec3::Left(), nullptr);
    art.arena.Frames(3);
    art.Shoot("final_dragon_struck");
    EXPECT_GT(bright(8, 6), brightBefore + 80) << "struck, it flashes";
    dragon.Die();
    art.arena.Seconds(FinalDragonDrawer::SlumpSeconds + 0.2f);
    art.Shoot("final_dragon_dead");
    EXPECT_LT(body(8, 2), headBefore / 2) << "dead, its head has sunk";
    // Looser than the body test, as it asks for a warm or green cast and not for brightness: a
    // dark (60, 45, 40) still counts.
    const int fallen = art.Count(art.Centre(8, 8), {0.4f, 0.4f}, [](uint32_t p) {
      return HazardArt::R(p) > HazardArt::B(p) + 10 || HazardArt::G(p) > HazardArt::B(p) + 15;
    });
    EXPECT_GT(fallen, 100) << "the body stays where it fell";
    EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "No art recipe"));
  }
}

}  // namespace
}  // namespace quarn
