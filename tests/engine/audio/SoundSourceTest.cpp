/*
 * Checks SoundSource components inside a running Engine: playing, pausing, looping, pitch, unknown
 * clips, and what activation and destruction do to a sound. The fixture registers the audio types
 * and a one second jingle, Make builds a speaker holding a clip, and Run moves everything on by
 * whole frames. Clips go by name through the engine's SoundBank, so a length is registered before
 * use except where an unknown name is the point.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/SoundSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"

namespace {
using namespace eng;

// Frames of exactly 1/64 s keep every expected play head exact in binary.
constexpr double Dt = 1.0 / 64;

class SoundSourceTest : public testing::Test {
 protected:
  SoundSourceTest() {
    RegisterAudioTypes(engine);
    SoundBank::Of(engine).RegisterLength("sfx:jingle", 1.0f);
  }
  SoundSource& Make(const std::string& clip = "sfx:jingle") {
    // The object belongs to the engine, so the returned reference is good until that object is
    // destroyed.
    SoundSource& s = engine.CreateObject("Speaker").Add<SoundSource>();
    s.SetClip(clip);
    return s;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(Dt);
  }

  Engine engine;
};

TEST_F(SoundSourceTest, PlaysToTheEndThenStops) {
  SoundSource& s = Make();
  s.Play();
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_DOUBLE_EQ(s.Time(), 0.0);
  Run(16);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_DOUBLE_EQ(s.Time(), 0.25);
  // 16 + 48 frames are 64/64 = 1 s, exactly the clip's length, so the sound ends on the last of
  // these frames.
  Run(48);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_DOUBLE_EQ(s.Time(), 0.0);
}

TEST_F(SoundSourceTest, ALoopWrapsAndNeverEnds) {
  SoundSource& s = Make();
  s.SetLoop(true);
  s.Play();
  // 80 frames are 1.25 s, which wraps to 0.25 in a one second clip.
  Run(64 + 16);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_DOUBLE_EQ(s.Time(), 0.25);
}

TEST_F(SoundSourceTest, StopRewindsAndPlayStartsOver) {
  SoundSource& s = Make();
  s.Play();
  Run(16);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_DOUBLE_EQ(s.Time(), 0.0);
  s.Play();
  Run(8);
  EXPECT_DOUBLE_EQ(s.Time(), 0.125);
}

TEST_F(SoundSourceTest, PauseIsNotPlayingAndKeepsTheHeadThatPlayOrUnPauseResumes) {
  for (bool viaPlay : {true, false}) {
    SoundSource& s = Make();
    s.Play();
    Run(16);
    // The volume goes to 0 and back around the pause to show that the head does not depend on it.
    s.SetVolume(0);
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    Run(16);
    EXPECT_DOUBLE_EQ(s.Time(), 0.25);
    s.SetVolume(1);
    viaPlay ? s.Play() : s.UnPause();
    EXPECT_TRUE(s.IsPlaying());
    Run(8);
    EXPECT_DOUBLE_EQ(s.Time(), 0.375) << (viaPlay ? "Play" : "UnPause");
  }
}

TEST_F(SoundSourceTest, ListenerPauseKeepsSourcesPlayingWithFrozenHeads) {
  SoundSource& s = Make();
  s.Play();
  Run(8);
  // A static call, so it names neither the engine nor the source. It has to be undone before the
  // head can move again.
  AudioListener::SetPaused(true);
  Run(32);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_DOUBLE_EQ(s.Time(), 0.125);
  AudioListener::SetPaused(false);
  Run(8);
  EXPECT_DOUBLE_EQ(s.Time(), 0.25);
}

struct RateCase {
  const char* name;
  double timeScale;
};

// Reuses the fixture above. TestWithParam would bring in testing::Test a second time, so just the
// parameter interface is added.
class PlayHeadRateTest : public SoundSourceTest, public testing::WithParamInterface<RateCase> {};

TEST_P(PlayHeadRateTest, AdvancesByRealTimeTimesSourceAndGroupPitch) {
  GroupId world = engine.AudioMixer().AddGroup("World");
  engine.AudioMixer().SetGroupPitch(world, 0.5f);
  SoundBank::Of(engine).RegisterLength("sfx:long", 10.0f);
  SoundSource& s = Make("sfx:long");
  s.SetGroup("World");
  s.SetPitch(1.5f);
  s.Play();
  engine.SetTimeScale(GetParam().timeScale);
  Run(32);
  // 32 frames are 0.5 s of real time; times source pitch 1.5 and group pitch 0.5 that is 0.375 s.
  // The result is the same for each time scale, even 0, because sound runs on real time.
  EXPECT_NEAR(s.Time(), 0.5 * 1.5 * 0.5, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Scales, PlayHeadRateTest,
                         testing::Values(RateCase{"Normal", 1.0}, RateCase{"SlowMotion", 0.1},
                                         RateCase{"Paused", 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundSourceTest, AnUnknownClipWarnsOnceAndPlaysASecondOfSilence) {
  TestLog log;
  SoundSource& a = Make("sfx:missing");
  SoundSource& b = Make("sfx:missing");
  a.Play();
  b.PlayOneShot("sfx:missing");
  EXPECT_DOUBLE_EQ(a.ClipLength(), 1.0);
  // 60 frames are 0.9375 s, still inside the one second of silence; the next four reach its end.
  // Both a clip and a one-shot use the missing name, yet it is reported once.
  Run(60);
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());
  Run(4);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_FALSE(b.IsPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound clip 'sfx:missing' is not registered; playing silence"));
}

TEST_F(SoundSourceTest, PlaysOnEnableAndStopsWhenItsObjectGoesInactive) {
  SceneObject& obj = engine.CreateObject("Speaker");
  // Inactive during set-up, so the clip and the flag are in place by the time activation enables
  // the source.
  obj.SetActive(false);
  SoundSource& s = obj.Add<SoundSource>();
  s.SetClip("sfx:jingle");
  s.SetPlayOnEnable(true);
  EXPECT_FALSE(s.IsPlaying());
  obj.SetActive(true);
  EXPECT_TRUE(s.IsPlaying());
  Run(8);
  obj.SetActive(false);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_DOUBLE_EQ(s.Time(), 0.0);
}

TEST_F(SoundSourceTest, DestroyingTheSourceFreesItsVoice) {
  int before = engine.AudioMixer().LiveVoiceCount();
  SoundSource& s = Make();
  s.Play();
  EXPECT_EQ(engine.AudioMixer().LiveVoiceCount(), before + 1);
  engine.Destroy(s.Owner());
  // No frame runs in between: the voice is given back by Destroy itself.
  EXPECT_EQ(engine.AudioMixer().LiveVoiceCount(), before);
}

}  // namespace
