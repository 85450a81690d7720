/*
 * Runs the small scene effects through a real engine, or calls their static functions directly,
 * and checks the values they leave behind. Tests that need a scene build an engine, attach
 * components, set their public fields, then step whole frames, because the effects act during a
 * frame rather than when a field is set. Expected values are worked out by hand from those
 * settings. Randomised effects are checked by bounds and counts instead of exact results.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include <unistd.h>

#include <filesystem>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Renderer.hpp"
#include "game/GameTypes.hpp"
#include "game/effects/CloudParticles.hpp"
#include "game/effects/CopyCameraAspect.hpp"
#include "game/effects/DayCycleAlpha.hpp"
#include "game/effects/DragonMesh.hpp"
#include "game/effects/ParticleSystemTrigger.hpp"
#include "game/effects/PositionNoise.hpp"
#include "game/effects/RandomRotate.hpp"
#include "game/effects/StickerCamera.hpp"
#include "game/effects/ZFightFix.hpp"
#include "game/world/WorldCustomizer.hpp"
#include "tests/helpers/MiniSection.hpp"

namespace quarn {
namespace {

struct Fixture {
  Fixture() : engine(eng::EngineConfig{}) { RegisterGameTypes(engine); }
  eng::Engine engine;
};

TEST(PresentationHelpersTest, CloudsLeftAboveComeBackBelowAndCloudsPastTheRightEdgeEnd) {
  // The view's top-right corner at (5, 10), its bottom edge at -10, a margin of 4.
  std::array<eng::Particle, 4> clouds{};
  // The upper limit is 10 + 4 = 14, so a cloud at 15 is 1 over and returns 1 under the lower limit
  // of -10 - 4 = -14, at -15. The one at 20 is 6 over and lands at -20.
  clouds[0].position = {0, 15};    // one unit above the top edge plus the margin
  clouds[1].position = {9.5f, 0};  // past the right edge plus the margin
  clouds[2].position = {0, 13};    // above the view but within the margin
  clouds[3].position = {-20, 20};  // far left and above: the height rule still holds
  // With a life of zero the age check below would pass for a particle that Wrap never ended.
  for (eng::Particle& p : clouds) p.life = 10;
  EXPECT_TRUE(CloudParticles::Wrap(clouds, {5, 10}, -10, 4));
  EXPECT_FLOAT_EQ(clouds[0].position.y, -15);  // one unit plus the margin below the bottom edge
  EXPECT_GE(clouds[1].age, clouds[1].life);
  EXPECT_FLOAT_EQ(clouds[2].position.y, 13);
  EXPECT_FLOAT_EQ(clouds[3].position.y, -20);
  // The result tells whether a cloud was changed: the one at 13 is under the limit of 14, so alone
  // it gives false.
  EXPECT_FALSE(CloudParticles::Wrap(std::span(clouds).subspan(2, 1), {5, 10}, -10, 4));
}

TEST(PresentationHelpersTest, TheTriggerFiresAfterATimeBetweenItsBoundsAndSchedulesTheNext) {
  Fixture f;
  ParticleSystemTrigger& t = f.engine.CreateObject("Sparkles").Add<ParticleSystemTrigger>();
  t.MinTime = 0.5f;
  t.MaxTime = 0.6f;
  // At 60 frames a second, 50 frames make 0.83 s: the first firing falls within 0.5 to 0.6 s and
  // the second no sooner than 1.0 s. By 90 frames, 1.5 s, the second is due at the latest by about
  // 1.2 s.
  f.engine.RunFrames(20);  // a third of a second
  EXPECT_EQ(t.Triggers(), 0);
  f.engine.RunFrames(30);
  EXPECT_EQ(t.Triggers(), 1);
  f.engine.RunFrames(40);
  EXPECT_EQ(t.Triggers(), 2);
}

TEST(PresentationHelpersTest, TheSecondCameraTakesTheFirstOnesFraming) {
  Fixture f;
  eng::Camera& source = f.engine.CreateObject("Main").Add<eng::Camera>();
  eng::Camera& target = f.engine.CreateObject("Mirror").Add<eng::Camera>();
  source.OrthographicSize = 7.5f;
  source.SetAspect(0.5625f);
  CopyCameraAspect& copy = f.engine.CreateObject("Copy").Add<CopyCameraAspect>();
  copy.Source = &source;
  copy.Target = &target;
  f.engine.RunFrames(1);
  EXPECT_FLOAT_EQ(target.OrthographicSize, 7.5f);
  EXPECT_FLOAT_EQ(target.Aspect(), 0.5625f);
}

// Decorations varied once on their first frame: a small depth nudge, a height-dependent sideways
// jitter, and an even chance of being turned upside down.
TEST(PresentationHelpersTest, DecorationsAreNudgedJitteredAndTurnedOnce) {
  Fixture f;
  std::vector<eng::SceneObject*> pieces;
  for (int i = 0; i < 40; ++i) {
    eng::SceneObject& o = f.engine.CreateObject("Piece");
    o.GetTransform().SetPosition({0, float(i) * 1.3f, 0});
    o.Add<ZFightFix>().Range = 0.1f;
    o.Add<PositionNoise>();
    o.Add<RandomRotate>();
    pieces.push_back(&o);
  }
  // The second frame matters: an offset applied again on it would double x and fail the comparison
  // with Offset.
  f.engine.RunFrames(2);
  int turned = 0, nudged = 0;
  for (int i = 0; i < 40; ++i) {
    const eng::Transform& t = pieces[size_t(i)]->GetTransform();
    // Range is the full width of the nudge, so 0.1 allows 0.05 either way.
    EXPECT_LE(std::abs(t.LocalPosition().z), 0.05f + 1e-6f);
    nudged += t.LocalPosition().z != 0;
    EXPECT_NEAR(t.LocalPosition().x, PositionNoise::Offset(float(i) * 1.3f), 1e-5f);
    EXPECT_LE(std::abs(t.LocalPosition().x), 1.0f / 16 + 1e-6f);
    EXPECT_NEAR(t.LocalPosition().y, float(i) * 1.3f, 1e-5f) << "turning keeps the place";
    turned += std::abs(t.LocalRotation().EulerAngles().z - 180) < 0.5f;
  }
  EXPECT_GT(nudged, 30);
  // An even chance over 40 pieces gives about 20 turned, with a standard deviation near 3.2, so
  // these bounds leave almost four deviations on both sides.
  EXPECT_GT(turned, 8);
  EXPECT_LT(turned, 32);
}

TEST(PresentationHelpersTest, ADecorationShowsWhileItsKeyframeHasWeightAndFadesWithIt) {
  Fixture f;
  eng::SceneObject& sky = f.engine.CreateObject("Cycle");
  WorldCustomizer& cycle = sky.Add<WorldCustomizer>();
  cycle.SetEnabled(false);  // moved by hand here
  cycle.DayKeyframes.resize(4);
  eng::SceneObject& stars = f.engine.CreateObject("NightStars");
  eng::Renderer& renderer = stars.Add<eng::Renderer>();
  DayCycleAlpha& alpha = stars.Add<DayCycleAlpha>();
  alpha.Keyframe = 0;
  alpha.Customizer = &cycle;
  const eng::NameId tint{"_TintColor"};
  struct Case {
    float dayCycle;
    bool shown;
    uint8_t alpha;
  };
  // Keyframe 0 has full weight at 0 and half at 0.5. With four keyframes the cycle closes, so 3.5
  // is halfway from keyframe 3 back to 0 and gives half again, 64 of 128.
  for (const Case& c : {Case{0, true, 128}, Case{0.5f, true, 64}, Case{2, false, 0}, Case{3.5f, true, 64}}) {
    cycle.DayCycle = c.dayCycle;
    f.engine.RunFrames(1);
    EXPECT_EQ(renderer.Enabled(), c.shown) << c.dayCycle;
    eng::Rgba got;
    // The override must be present even while the renderer is off, with alpha 0; red stays at 128
    // because the fade touches alpha alone.
    ASSERT_TRUE(renderer.Overrides.GetColor(tint, got));
    EXPECT_NEAR(got.a, c.alpha, 1) << c.dayCycle;
    EXPECT_EQ(got.r, 128);
  }
}

struct HalloweenLink : test::HeroineWorldLink {
  WorldEvent CurrentWorld() override { return WorldEvent::Halloween; }
};

TEST(PresentationHelpersTest, TheDragonWearsTheSkinOfTheTowerInForce) {
  test::MiniSection s({"#..#", "#XX#"});
  // Each call makes a new dragon and runs a frame, so its skin is picked under the link set at
  // that moment.
  auto dragon = [&] {
    DragonMesh& d = s.engine.CreateObject("Dragon").Add<DragonMesh>();
    d.DefaultDragonMesh = "Dragon";
    d.HalloweenDragonMesh = "DragonBones";
    d.DefaultDragonMaterial = "DragonGreen";
    d.HalloweenDragonMaterial = "DragonViolet";
    s.Frames(1);
    return &d;
  };
  const DragonMesh* plain = dragon();
  EXPECT_EQ(plain->Mesh, "Dragon");
  EXPECT_EQ(plain->Material, "DragonGreen");
  HalloweenLink halloween;
  s.world->SetGameLink(&halloween);
  const DragonMesh* gothic = dragon();
  EXPECT_EQ(gothic->Mesh, "DragonBones");
  EXPECT_EQ(gothic->Material, "DragonViolet");
  // The local link is destroyed before the section, so the world must be given the section's own
  // link back before this scope ends.
  s.world->SetGameLink(&s.worldLink);
}

// A picture asked for is written once, after the next frame is rendered, under the local time's name.
TEST(PresentationHelpersTest, AStickerPictureIsNamedByTheLocalTimeAndWrittenAfterTheNextFrame) {
  EXPECT_EQ(StickerCamera::FileName(*eng::DateTime::FromParts(2026, 10, 30, 9, 5, 7)),
            "Screenshot 2026-10-30 9.5.7.png");
  Fixture f;
  auto out = eng::SdlRenderer::CreateOffscreen(64, 64, f.engine.Text());
  ASSERT_NE(out, nullptr);
  eng::Graphics& g = f.engine.GetGraphics();
  // The process id keeps test runs going on at the same time from sharing a file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quarn-sticker-" + std::to_string(::getpid()) + ".png");
  g.SaveNextPicture(file.string());
  g.BeginFrame(64, 64);
  g.BuildFrame();
  g.Render(*out);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(g.PicturePending());
  // A file left behind could satisfy the existence check of a later run that gets the same process
  // id.
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace quarn
