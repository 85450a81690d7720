/*
 * Runs particle effects built in code through a real engine and counts or measures the live
 * particles. An effect is registered under a name, an emitter looks it up by that name on Play,
 * and frames of 1/60 s then move time on. The cases cover emission, motion over life, stopping,
 * spawning on a renderer's rim, parsing of effect data, and heap use while playing.
 */
#include <gtest/gtest.h>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/loop/AllocationGuard.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {
namespace {

// An engine with one emitter of an effect built in code; frames run at 1/60 s.
struct Fx {
  // Taken by value so that the name can be set on a copy. The emitter sits away from the origin,
  // which makes a position that ignores its transform show up.
  explicit Fx(ParticleEffect e) {
    e.name = "Test";
    engine.Particles().Add(e);
    SceneObject& o = engine.CreateObject("Emitter");
    o.GetTransform().SetPosition({2, 3, 0});
    emitter = &o.Add<ParticleEmitter>();
    emitter->Effect = "Test";
  }
  Engine engine;
  ParticleEmitter* emitter = nullptr;
};

// One burst at time zero of particles that stand still, so counts depend on the burst and the
// lifetime and positions stay where they spawned.
ParticleEffect Burst(int min, int max, float life = 1) {
  ParticleEffect e;
  e.bursts[0] = {0, min, max};
  e.burstCount = 1;
  e.lifeMin = e.lifeMax = life;
  e.speedMin = e.speedMax = 0;
  return e;
}

TEST(ParticleEmitterTest, BurstsRatesLifetimesAndTheFixedCapacity) {
  struct Case {
    const char* what;
    ParticleEffect effect;
    int frames;
    size_t alive;
  };
  ParticleEffect rate = Burst(0, 0);
  rate.burstCount = 0;
  // After 30 frames 30 particles are alive, as their life of one second outlasts the half second
  // played.
  rate.rate = 60;  // one a frame
  rate.duration = 10;
  ParticleEffect late = Burst(4, 4);
  // Half a second is 30 frames: at frame 20 only the first 4 are out, and at frame 31 it is 4 + 6
  // = 10.
  late.bursts[1] = {0.5f, 6, 6};
  late.burstCount = 2;
  ParticleEffect capped = Burst(100, 100);
  capped.capacity = 16;
  ParticleEffect loop = Burst(3, 3, 5);
  loop.loop = true;
  // With a life of 5 s nothing dies, so bursts at frames 0, 15 and 30 leave 3 * 3 = 9 alive at
  // frame 31.
  loop.duration = 0.25f;  // a burst every 15 frames
  const Case cases[] = {
      {"a burst at zero comes out on Play", Burst(5, 5), 0, 5},
      {"a ranged burst stays in its range", Burst(2, 4), 0, 0},  // checked by range below
      {"a rate spreads particles over time", rate, 30, 30},
      {"a later burst waits for its time", late, 20, 4},
      {"a later burst comes at its time", late, 31, 10},
      {"particles die at the end of their life", Burst(5, 5, 0.25f), 16, 0},
      {"the pool never grows beyond its capacity", capped, 0, 16},
      {"a looping effect bursts again each cycle", loop, 31, 9},
  };
  for (const Case& c : cases) {
    Fx fx(c.effect);
    fx.emitter->Play();
    fx.engine.RunFrames(c.frames);
    // The word "ranged" in the description picks this branch; rewording that case would compare
    // its count with the placeholder 0.
    if (std::string(c.what).find("ranged") != std::string::npos) {
      EXPECT_GE(fx.emitter->GetParticles().size(), 2u) << c.what;
      EXPECT_LE(fx.emitter->GetParticles().size(), 4u) << c.what;
      continue;
    }
    EXPECT_EQ(fx.emitter->GetParticles().size(), c.alive) << c.what;
  }
}

TEST(ParticleEmitterTest, ParticlesFlyFallSpinAndChangeColourAndSizeOverLife) {
  ParticleEffect e = Burst(1, 1, 2);
  e.speedMin = e.speedMax = 3;
  e.angle = 0;
  e.spread = 0;  // straight to the right
  e.gravity = 10;
  e.spinMin = e.spinMax = 90;
  e.sizeStart = 0.4f;
  e.sizeEnd = 0.2f;
  e.colors[0] = {0, {255, 0, 0, 255}};
  e.colors[1] = {1, {0, 0, 255, 0}};
  e.colorCount = 2;
  Fx fx(e);
  fx.emitter->Play();
  // A copy, because the emitter goes on changing its own particles as the frames run.
  const Particle start = fx.emitter->GetParticles()[0];
  EXPECT_NEAR(start.position.x, 2, 1e-5);
  fx.engine.RunFrames(60);
  const Particle q = fx.emitter->GetParticles()[0];
  EXPECT_NEAR(q.position.x, 2 + 3, 0.1) << "a second at 3 units a second";
  // Starting at y = 3, a second of gravity 10 leads to about 3 - 5 = -2; the limit of -1 leaves
  // room for the stepping error.
  EXPECT_LT(q.position.y, 3 - 4) << "gravity pulled it down about g/2";
  EXPECT_NEAR(q.velocity.y, -10, 0.2);
  EXPECT_NEAR(q.rotation - start.rotation, 90, 2);
  // Halfway, 255 falls or rises to 127.5, which rounds to 128, in alpha too.
  EXPECT_EQ(e.ColorAt(0.5f), (Rgba{128, 0, 128, 128}));
  EXPECT_NEAR(e.SizeAt(0.5f), 0.3f, 1e-6);
  // The same instance id gives the same particles: the stream is the emitter's own.
  Fx again(e);
  again.emitter->Play();
  again.engine.RunFrames(60);
  EXPECT_EQ(again.emitter->GetParticles()[0].position.y, q.position.y);
}

TEST(ParticleEmitterTest, StopEndsEmissionClearEmptiesAndTheRateSwitchLeavesBursts) {
  ParticleEffect e = Burst(2, 2, 10);
  e.rate = 60;
  e.duration = 5;
  Fx fx(e);
  fx.emitter->SetEmitting(false);
  fx.emitter->Play();
  fx.engine.RunFrames(10);
  // The rate would have added one particle a frame, so 10 more, had it been on.
  EXPECT_EQ(fx.emitter->GetParticles().size(), 2u) << "bursts only while the rate is off";
  fx.emitter->SetEmitting(true);
  fx.engine.RunFrames(10);
  // The 2 from the burst plus 10 frames at one a frame; none has died, as they live 10 s.
  EXPECT_EQ(fx.emitter->GetParticles().size(), 12u);
  fx.emitter->Stop();
  fx.engine.RunFrames(10);
  EXPECT_EQ(fx.emitter->GetParticles().size(), 12u) << "those in flight live on";
  EXPECT_TRUE(fx.emitter->IsAlive());
  fx.emitter->Clear();
  // The frame lets the particle system drop the emptied emitter from its alive list.
  fx.engine.RunFrames(1);
  EXPECT_FALSE(fx.emitter->IsAlive());
  EXPECT_TRUE(fx.engine.Particles().Alive().empty());
  // Still answers after Clear, so it does not depend on live particles.
  EXPECT_EQ(fx.emitter->FirstBurstMax(), 2);
}

TEST(ParticleEmitterTest, OutlineShapeSpawnsOnTheRendererBoundsRim) {
  ParticleEffect e = Burst(64, 64);
  Fx fx(e);
  SceneObject& body = fx.engine.CreateObject("Body");
  body.GetTransform().SetPosition({10, 0, 0});
  Renderer& r = body.Add<Renderer>();
  // Centred on x = 10 the rim is x = 9 or 11 and y = -0.5 or 0.5, far from the emitter's own place
  // at (2, 3).
  r.BoundsSize = {2, 1, 1};
  fx.emitter->ShapeSource = &r;
  fx.emitter->Play();
  // Read straight after Play and with speed zero, so these are the spawn points themselves.
  for (const Particle& q : fx.emitter->GetParticles()) {
    const bool onSide =
        std::abs(std::abs(q.position.x - 10) - 1) < 1e-4f && std::abs(q.position.y) <= 0.5f + 1e-4f;
    const bool onTop =
        std::abs(std::abs(q.position.y) - 0.5f) < 1e-4f && std::abs(q.position.x - 10) <= 1 + 1e-4f;
    EXPECT_TRUE(onSide || onTop) << q.position.x << ", " << q.position.y;
  }
}

TEST(ParticleEmitterTest, BrokenEffectFilesAreLoggedFieldByFieldAndUnknownEffectsOnce) {
  struct Case {
    const char* json;
    // Both the return value of Parse and the number of warnings logged; the texts are valid JSON,
    // since Json::parse would throw on anything else.
    int problems;
  };
  const Case cases[] = {
      {R"({"rate": 5, "life": [0.2, 0.4], "colors": ["#FF0000", "#00FF0080"]})", 0},
      {R"({"rate": "fast"})", 1},
      {R"({"life": [2, 1]})", 1},
      {R"({"colors": ["red"]})", 1},
      {R"({"bursts": [{"time": 0}]})", 1},
      {R"({"shape": "star", "blend": "screen", "look": "cube"})", 3},
      {R"({"capacity": 100000})", 1},
      {R"([1, 2])", 1},
  };
  for (const Case& c : cases) {
    // A fresh log for each case, so the warnings of one do not count for the next.
    TestLog log;
    ParticleEffect e;
    EXPECT_EQ(ParticleEffect::Parse(Json::parse(c.json), "fx/Test.json", e), c.problems) << c.json;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.problems) << c.json;
  }
  TestLog log;
  Engine engine;
  SceneObject& o = engine.CreateObject("Emitter");
  ParticleEmitter& p = o.Add<ParticleEmitter>();
  p.Effect = "NoSuchEffect";
  p.Play();
  // The second Play must not repeat the message.
  p.Play();
  EXPECT_TRUE(p.GetParticles().empty());
  int said = 0;
  for (const LogEntry& entry : log.Entries()) said += entry.text.find("NoSuchEffect") != std::string::npos;
  EXPECT_EQ(said, 1);
}

TEST(ParticleEmitterTest, PlayingAndSteppingAllocateNothing) {
  if (!AllocationGuard::Installed()) GTEST_SKIP() << "no counting allocator";
  ParticleEffect e = Burst(40, 40, 0.3f);
  e.rate = 120;
  e.loop = true;
  e.duration = 0.2f;
  e.capacity = 128;
  Fx fx(e);
  fx.emitter->Play();
  // A warm-up: whatever is allocated on first use happens before the count is taken.
  fx.engine.RunFrames(30);
  const uint64_t before = AllocationGuard::Count();
  for (int i = 0; i < 60; ++i) {
    fx.emitter->Play();
    // Stepped directly, so the count covers the emitter and not the rest of an engine frame.
    fx.emitter->Step(1.0f / 60);
  }
  EXPECT_EQ(AllocationGuard::Count() - before, 0u);
}

}  // namespace
}  // namespace eng
