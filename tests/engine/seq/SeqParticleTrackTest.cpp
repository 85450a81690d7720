#include <gtest/gtest.h>

#include "engine/base/Json.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/loop/AllocationGuard.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/seq/Sequence.hpp"

namespace {
using namespace eng;

// A view with an emitter of sparks (a rate of 60 a second, each living 0.25 s and moving right at one
// unit a second) and a 30 fps timeline of 30 frames that starts them at frame 3 and stops them at 15.
struct ParticleRig {
  ParticleRig() {
    ParticleEffect sparks;
    sparks.name = "TestTrackSparks";
    sparks.rate = 60;
    sparks.duration = 10;
    sparks.lifeMin = sparks.lifeMax = 0.25f;
    sparks.speedMin = sparks.speedMax = 1;
    sparks.angle = 0;
    sparks.spread = 0;
    engine.Particles().EnsureLoaded();  // the content library first, so it cannot replace this one
    engine.Particles().Add(sparks);
    view = &engine.CreateObject("View");
    SceneObject& o = engine.CreateObject("Sparks", &engine.CreateObject("Content", view));
    o.GetTransform().SetPosition({5, 1, 0});
    emitter = &o.Add<ParticleEmitter>();
    emitter->Effect = "TestTrackSparks";
    seq = &engine.CreateObject("FillSequence", view).Add<Sequence>();
    seq->Load(Json::parse(R"({"fps":30,"length":30,"tracks":[{"target":"Content/Sparks","prop":"particles",)"
                          R"("keys":[[3,"play"],[15,"stop"],[28,"clear"]]}]})"));
    seq->Init();
  }
  SeqParticleTrack& Track() { return seq->ParticleTracks().at(0); }
  Engine engine;
  SceneObject* view = nullptr;
  ParticleEmitter* emitter = nullptr;
  Sequence* seq = nullptr;
};

TEST(SeqParticleTrackTest, TheCacheFollowsTheCuesFrameByFrame) {
  ParticleRig r;
  ASSERT_EQ(r.Track().Emitter(), r.emitter);
  r.seq->SetFrame(0);
  ASSERT_TRUE(r.Track().Built());
  EXPECT_EQ(r.Track().CachedFrames(), 31);
  EXPECT_EQ(r.Track().CountAt(2), 0);
  EXPECT_GT(r.Track().CountAt(4), 0);
  // Two a frame at 60 a second and 30 fps, each living 0.25 s: about 15 alive while emitting.
  EXPECT_NEAR(r.Track().CountAt(14), 15, 2);
  EXPECT_GT(r.Track().CountAt(20), 0);  // stopped: the last ones fly on
  EXPECT_EQ(r.Track().CountAt(24), 0);  // and die
  EXPECT_EQ(r.emitter->GetParticles().size(), 0u);
  EXPECT_FALSE(r.emitter->IsPlaying());  // building leaves the emitter as it was

  // A jump shows that frame's particles, moved along with the emitter.
  r.seq->SetFrame(10);
  ASSERT_EQ(int(r.emitter->GetParticles().size()), r.Track().CountAt(10));
  float nearest = 1e9f;
  for (const Particle& q : r.emitter->GetParticles()) nearest = std::min(nearest, q.position.x);
  EXPECT_NEAR(nearest, 5.0f, 0.05f);
  r.emitter->Owner().GetTransform().SetPosition({-2, 1, 0});
  r.seq->SetFrame(10);
  for (const Particle& q : r.emitter->GetParticles()) EXPECT_LT(q.position.x, -1.0f);
}

TEST(SeqParticleTrackTest, PlaybackRunsOnTheSequencesClockAndReplaysAllocateNothing) {
  ParticleRig r;
  r.engine.SetTimeScale(0);  // a paused game: the GUI's particles still move with its sequence
  r.seq->Play();
  r.engine.RunFrames(20);  // 1/3 s: frame 10
  EXPECT_EQ(int(r.emitter->GetParticles().size()), r.Track().CountAt(r.seq->CurrentFrame()));
  EXPECT_GT(r.emitter->GetParticles().size(), 0u);
  r.engine.RunFrames(50);  // ran out
  EXPECT_FALSE(r.seq->IsPlaying());
  EXPECT_FALSE(r.emitter->Driven());  // handed back to the particle system
  r.seq->SetFrame(10);                // resting on a frame holds its particles
  EXPECT_TRUE(r.emitter->Driven());
  r.seq->Stop();  // rewound: the emitter is the particle system's again
  EXPECT_FALSE(r.emitter->Driven());
  if (!AllocationGuard::Installed()) GTEST_SKIP() << "no counting allocator";
  const uint64_t before = AllocationGuard::Count();
  for (int pass = 0; pass < 3; ++pass) {
    r.seq->Stop();
    r.seq->Play();
    r.engine.RunFrames(70);
  }
  EXPECT_EQ(AllocationGuard::Count() - before, 0u);
  EXPECT_EQ(r.emitter->PlayCount(), 1);  // the emitter's effect ran only for the cache
}

TEST(SeqParticleTrackTest, ClearRebuildsAndMissingEmittersAreHarmless) {
  ParticleRig r;
  r.seq->SetFrame(5);
  EXPECT_TRUE(r.Track().Clear());
  EXPECT_FALSE(r.Track().Built());
  r.seq->SetFrame(12);
  EXPECT_TRUE(r.Track().Built());
  EXPECT_EQ(int(r.emitter->GetParticles().size()), r.Track().CountAt(12));

  Sequence& lost = r.engine.CreateObject("LostSequence", r.view).Add<Sequence>();
  lost.Load(Json::parse(R"({"fps":30,"length":5,"tracks":[{"target":"Nowhere","prop":"particles",)"
                        R"("keys":[[0,"play"],[2,"boom"]]}]})"));
  lost.Init();
  lost.Play();
  r.engine.RunFrames(20);
  EXPECT_FALSE(lost.ParticleTracks().at(0).Built());
  EXPECT_EQ(lost.ParticleTracks().at(0).Keys.size(), 1u);  // the unknown cue is dropped
}

}  // namespace
