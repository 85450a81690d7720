#include <gtest/gtest.h>

#include "engine/audio/SoundSource.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/AllocationGuard.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/seq/SeqSoundEvent.hpp"
#include "engine/seq/Sequence.hpp"

namespace {
using namespace eng;

// Frames of 1/64 s keep the mixer's play heads exact; the timeline is 4 frames at 32 fps (0.125 s)
// with a whoosh of half a second at frame 2.
struct SoundRig {
  explicit SoundRig(const char* event = R"({"frame":2,"sound":"sfx:whoosh"})") {
    RegisterAudioTypes(engine);
    SoundBank::Of(engine).RegisterLength("sfx:whoosh", 0.5f);
    engine.AudioMixer().AddGroup("UISfx");
    SceneObject& view = engine.CreateObject("View");
    seq = &engine.CreateObject("IntroSequence", &view).Add<Sequence>();
    seq->SoundGroup = "UISfx";
    seq->Load(Json::parse(std::string(R"({"fps":32,"length":4,"events":[)") + event + "]}"));
    seq->Init();
    sound = dynamic_cast<SeqSoundEvent*>(seq->Events().at(0).get());
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(1.0 / 64);
  }
  Engine engine;
  Sequence* seq = nullptr;
  SeqSoundEvent* sound = nullptr;
};

TEST(SeqSoundEventTest, PlaysAtItsFrameThroughTheSequencesGroupAndRingsOut) {
  SoundRig r;
  ASSERT_NE(r.sound, nullptr);
  EXPECT_EQ(r.sound->Voice().Group(), r.engine.AudioMixer().FindGroup("UISfx"));
  r.seq->Play();
  r.Run(3);  // frame 1.5
  EXPECT_FALSE(r.sound->IsPlaying());
  r.Run(1);  // frame 2
  EXPECT_TRUE(r.sound->IsPlaying());
  r.Run(8);  // the sequence ran out at frame 4; the sound goes on
  EXPECT_FALSE(r.seq->IsPlaying());
  EXPECT_TRUE(r.sound->IsPlaying());
  EXPECT_DOUBLE_EQ(r.sound->Voice().Time(), 9.0 / 64);  // the mixer moves after the sequences
  r.seq->Play();                                        // a replay starts it over at its frame
  r.Run(4);
  EXPECT_DOUBLE_EQ(r.sound->Voice().Time(), 1.0 / 64);
  r.Run(40);
  EXPECT_FALSE(r.sound->IsPlaying());
  if (!AllocationGuard::Installed()) return;
  const uint64_t before = AllocationGuard::Count();
  for (int pass = 0; pass < 3; ++pass) {  // replays reuse the voice and its clip
    r.seq->Stop();
    r.seq->Play();
    r.Run(12);
  }
  EXPECT_EQ(AllocationGuard::Count() - before, 0u);
}

TEST(SeqSoundEventTest, JumpsNeverPlayAndPauseHoldsTheSound) {
  SoundRig r;
  r.seq->SetFrame(3);
  r.seq->SetFrame(4);
  EXPECT_FALSE(r.sound->IsPlaying());
  r.seq->Play();
  r.Run(5);
  r.seq->Pause();
  EXPECT_FALSE(r.sound->IsPlaying());
  const double held = r.sound->Voice().Time();
  r.Run(10);
  EXPECT_DOUBLE_EQ(r.sound->Voice().Time(), held);
  r.seq->Resume();
  r.Run(2);
  EXPECT_TRUE(r.sound->IsPlaying());
  EXPECT_DOUBLE_EQ(r.sound->Voice().Time(), held + 2.0 / 64);
  r.seq->Stop();  // not asked to stop with the sequence
  EXPECT_TRUE(r.sound->IsPlaying());
}

TEST(SeqSoundEventTest, StopWithSequenceVolumeAndBadEvents) {
  SoundRig r(R"({"frame":0,"sound":"sfx:whoosh","volume":0.25,"group":"Missing","stop":true})");
  EXPECT_FLOAT_EQ(r.sound->Voice().Volume(), 0.25f);
  TestLog log;
  r.seq->Play();
  EXPECT_TRUE(r.sound->IsPlaying());
  EXPECT_EQ(r.sound->Voice().Group(), 0);  // an unknown group plays through Master, said once
  EXPECT_TRUE(log.Contains("Mixer group 'Missing' does not exist"));
  r.seq->Stop();
  EXPECT_FALSE(r.sound->IsPlaying());

  SoundRig bad(R"({"frame":1,"sound":""},{"frame":1,"sound":"sfx:nothing"})");
  EXPECT_EQ(bad.seq->Events().size(), 1u);  // the nameless one is dropped
  bad.seq->Play();
  bad.Run(3);
  EXPECT_TRUE(bad.sound->IsPlaying());  // an unknown clip sounds as silence of a second
  EXPECT_TRUE(log.Contains("Sound clip 'sfx:nothing' is not registered"));
}

}  // namespace
