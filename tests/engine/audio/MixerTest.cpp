/*
 * Plays generated clips through a Mixer and checks what comes out as samples, play head positions
 * and voice states. A SoundVoice is tied to a mixer and carries clip, group, pitch and loop; the
 * mixer then moves time on, either by Mix, which fills an interleaved stereo buffer, or by
 * Advance, which takes seconds and yields no samples. The helpers at the top measure frequency,
 * power and peak in a mixed buffer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/Mixer.hpp"
#include "engine/audio/SoundVoice.hpp"
#include "engine/backend/headless/NullAudioOut.hpp"

namespace eng {
namespace {

constexpr int Rate = 48000;

// Power of one frequency in the left channel (Goertzel).
double Goertzel(const std::vector<float>& stereo, double freq, int rate) {
  // The phase step per frame in radians, so freq must be in the same unit as rate.
  const double w = 2.0 * std::numbers::pi * freq / rate;
  const double k = 2.0 * std::cos(w);
  double s1 = 0, s2 = 0;
  // Samples are interleaved, so steps of two stay on the left channel.
  for (size_t i = 0; i < stereo.size(); i += 2) {
    const double s0 = stereo[i] + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // Not scaled by the buffer length, so results are comparable only between buffers of equal
  // length.
  return s1 * s1 + s2 * s2 - k * s1 * s2;
}

// Frequency from rising zero crossings of the left channel.
double ZeroCrossingFrequency(const std::vector<float>& stereo, int rate) {
  int first = -1, last = -1, count = 0;
  // Starts at the second frame, because each step looks back one frame.
  for (size_t i = 2; i < stereo.size(); i += 2) {
    if (stereo[i - 2] < 0 && stereo[i] >= 0) {
      const int frame = int(i / 2);
      if (first < 0) first = frame;
      last = frame;
      ++count;
    }
  }
  // With count crossings there are count - 1 whole periods between the first and the last:
  // crossings at frames 100, 200 and 300 at 48000 give 2 * 48000 / 200 = 480 Hz. Fewer than two
  // give 0 and avoid a division by zero.
  return count > 1 ? double(count - 1) * rate / double(last - first) : 0.0;
}

// Takes both channels together and returns the largest absolute sample.
double Peak(const std::vector<float>& stereo) {
  double peak = 0;
  for (float s : stereo) peak = std::max(peak, double(std::abs(s)));
  return peak;
}

struct ToneCase {
  int clipRate;
  float sourcePitch;
  float groupPitch;
  float groupDb;
};

class MixerToneTest : public testing::TestWithParam<ToneCase> {};

TEST_P(MixerToneTest, FrequencyAmplitudeAndPlayHeadMatchTheMixedBuffer) {
  const ToneCase c = GetParam();
  Mixer mixer(Rate);
  const GroupId world = mixer.AddGroup("World");
  // Binds an outside name to one parameter of the group, which SetFloat then reaches by that name.
  mixer.Expose("worldVolume", world, MixerParam::VolumeDb);
  mixer.Expose("worldPitch", world, MixerParam::Pitch);
  ASSERT_TRUE(mixer.SetFloat("worldVolume", c.groupDb));
  ASSERT_TRUE(mixer.SetFloat("worldPitch", c.groupPitch));

  SoundVoice voice(mixer);
  // Four seconds are enough: the fastest case uses 0.6 seconds of clip in the half second mixed,
  // so the end is never reached.
  voice.SetClip(SoundClip::Sine(440.0f, 4.0f, c.clipRate));
  voice.SetGroup(world);
  voice.SetPitch(c.sourcePitch);
  voice.Play();

  // Pulled in uneven device-sized chunks, as a device would.
  const int total = Rate / 2;
  std::vector<float> buffer(size_t(total) * 2);
  for (int done = 0; done < total;) {
    // 977 does not divide 24000, so the last chunk is a shorter one of 552 frames.
    const int n = std::min(total - done, 977);
    mixer.Mix(buffer.data() + size_t(done) * 2, n);
    done += n;
  }

  // Source and group pitch multiply: 1.5 times 0.8 gives 1.2 and thus 528 Hz.
  const double expectedFreq = 440.0 * c.sourcePitch * c.groupPitch;
  EXPECT_NEAR(ZeroCrossingFrequency(buffer, Rate), expectedFreq, 1.0);
  // The unshifted 440 Hz has to be almost absent, so a case must not have pitches whose product is
  // 1.
  EXPECT_GT(Goertzel(buffer, expectedFreq, Rate), 100.0 * Goertzel(buffer, 440.0, Rate));
  // Decibels turn into a factor by 10^(dB / 20), so -6 dB leaves a peak of about 0.501.
  EXPECT_NEAR(Peak(buffer), std::pow(10.0, c.groupDb / 20.0), 0.01);
  // The head moved by exactly the source frames the resampler consumed.
  EXPECT_NEAR(voice.Time(), 0.5 * c.sourcePitch * c.groupPitch, 1e-6);
  EXPECT_TRUE(voice.IsPlaying());
}

// The lower clip rates add a rate conversion on top of the pitch change.
INSTANTIATE_TEST_SUITE_P(Tones, MixerToneTest,
                         testing::Values(ToneCase{48000, 0.8f, 1.0f, -6.0f},
                                         ToneCase{48000, 1.0f, 0.8f, -6.0f},
                                         ToneCase{22050, 0.8f, 1.0f, -12.0f},
                                         ToneCase{44100, 1.5f, 0.8f, 0.0f}));

TEST(MixerTest, AdvanceAndMixMoveHeadsAlike) {
  Mixer mixed(Rate), advanced(Rate);
  SoundVoice a(mixed), b(advanced);
  for (auto* v : {&a, &b}) {
    v->SetClip(SoundClip::Sine(300.0f, 1.0f, 44100));
    v->SetLoop(true);
    v->SetPitch(1.37f);
    v->Play();
  }
  std::vector<float> scratch(800 * 2);
  // 180 frames of 800 samples are 144000, three seconds at 48000.
  for (int frame = 0; frame < 180; ++frame) {  // three seconds of 60 fps frames: wraps the loop
    mixed.Mix(scratch.data(), 800);
    advanced.Advance(800.0 / Rate);
  }
  EXPECT_NEAR(a.Time(), b.Time(), 1e-6);
  // 3 * 1.37 is 4.11 seconds of clip, and the one second loop leaves 0.11.
  EXPECT_NEAR(a.Time(), std::fmod(3.0 * 1.37, 1.0), 1e-4);
}

// A length-only silence keeps no samples, yet plays for its length and mixes to zeros.
TEST(MixerTest, ASilenceOfALengthHoldsNoSamplesAndMixesToZerosForItsLength) {
  const auto silence = SoundClip::Silence(10.0f, Rate);
  EXPECT_TRUE(silence->Samples().empty());
  EXPECT_EQ(silence->Frames(), 10 * Rate);
  EXPECT_DOUBLE_EQ(silence->Length(), 10.0);
  Mixer mixer(Rate);
  SoundVoice voice(mixer);
  voice.SetClip(silence);
  voice.Play();
  // Filled with ones, so the zeros found later must have been written by Mix.
  std::vector<float> scratch(800 * 2, 1.0f);
  mixer.Mix(scratch.data(), 800);
  for (float v : scratch) ASSERT_EQ(v, 0.0f);
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_NEAR(voice.Time(), 800.0 / Rate, 1e-6);
}

TEST(MixerTest, GroupChainGainsAndSilenceFloor) {
  Mixer mixer;
  const GroupId music = mixer.AddGroup("Music");
  const GroupId stings = mixer.AddGroup("Stings", music);
  // Group 0 lies above Music, which was added without a parent, so its volume counts for both
  // groups.
  mixer.SetGroupVolumeDb(0, -6.0f);
  mixer.SetGroupVolumeDb(music, -6.0f);
  mixer.SetGroupPitch(music, 0.5f);
  mixer.SetGroupPitch(stings, 0.8f);
  // Decibels add along the chain, -6 and -6 making -12, while pitches multiply, 0.5 times 0.8
  // making 0.4.
  EXPECT_NEAR(mixer.EffectiveGain(stings), std::pow(10.0, -12.0 / 20.0), 1e-5);
  EXPECT_FLOAT_EQ(mixer.EffectivePitch(stings), 0.4f);
  EXPECT_EQ(mixer.FindGroup("Stings"), stings);
  EXPECT_EQ(mixer.FindGroup("Nope"), -1);

  mixer.SetGroupVolumeDb(stings, -80.0f);
  // -80 dB is treated as full silence with a gain of exactly 0, where the formula alone would give
  // 0.0001.
  EXPECT_EQ(mixer.EffectiveGain(stings), 0.0f);
  mixer.SetGroupVolumeDb(stings, -79.0f);
  EXPECT_GT(mixer.EffectiveGain(stings), 0.0f);
}

TEST(MixerTest, UnknownParameterReadFailsAndKeepsTheDefault) {
  Mixer mixer;
  mixer.Expose("musicVolume", mixer.AddGroup("Music"), MixerParam::VolumeDb);
  // A value of its own, to show that a failed read leaves the variable untouched.
  float value = 42.0f;
  EXPECT_FALSE(mixer.GetFloat("uisfxVolume", value));
  EXPECT_EQ(value, 42.0f);
  EXPECT_FALSE(mixer.SetFloat("uisfxVolume", -3.0f));
  ASSERT_TRUE(mixer.SetFloat("musicVolume", -20.0f));
  ASSERT_TRUE(mixer.GetFloat("musicVolume", value));
  EXPECT_EQ(value, -20.0f);
}

enum class Op { Play, Stop, Pause, UnPause, ListenerPause, ListenerResume, None };

// One row of the script: apply op, let advance seconds pass, then compare the playing state and
// the head.
struct Step {
  Op op;
  double advance;  // real seconds after the op
  bool playing;
  double time;
};

TEST(MixerTest, PlayStopPauseAndListenerPauseSemantics) {
  // One voice on a 10 s clip, walked through a script; each row checks the state after it.
  const std::vector<Step> script = {
      {Op::Play, 1.0, true, 1.0},
      {Op::Pause, 1.0, false, 1.0},  // paused: not playing, head kept
      {Op::Play, 0.5, true, 1.5},    // Play resumes a paused voice
      {Op::Pause, 0.0, false, 1.5},
      {Op::UnPause, 0.5, true, 2.0},
      {Op::ListenerPause, 3.0, true, 2.0},  // still playing, head frozen
      {Op::Pause, 0.0, false, 2.0},
      {Op::ListenerResume, 1.0, false, 2.0},
      {Op::Play, 1.0, true, 3.0},
      {Op::Play, 0.25, true, 0.25},  // Play on a playing voice restarts
      {Op::Stop, 1.0, false, 0.0},
      {Op::Pause, 0.0, false, 0.0},  // pausing a stopped voice is nothing
      {Op::Play, 0.5, true, 0.5},
  };
  Mixer mixer;
  NullAudioOut out;
  SoundVoice voice(mixer);
  voice.SetClip(SoundClip::Silence(10.0f));
  int row = 0;
  for (const Step& s : script) {
    switch (s.op) {
      case Op::Play:
        voice.Play();
        break;
      case Op::Stop:
        voice.Stop();
        break;
      case Op::Pause:
        voice.Pause();
        break;
      case Op::UnPause:
        voice.UnPause();
        break;
      case Op::ListenerPause:
        mixer.SetListenerPaused(true);
        break;
      case Op::ListenerResume:
        // The voice itself was paused in the meantime, so ending the listener pause must not start
        // it again.
        mixer.SetListenerPaused(false);
        break;
      case Op::None:
        break;
    }
    // Moves the mixer on by the given real time. A row with 0.0 shows the state directly after the
    // operation.
    out.Output(mixer, s.advance);
    EXPECT_EQ(voice.IsPlaying(), s.playing) << "row " << row;
    EXPECT_NEAR(voice.Time(), s.time, 1e-6) << "row " << row;
    ++row;
  }
}

TEST(MixerTest, ClipEndStopsAndLoopWraps) {
  Mixer mixer;
  SoundVoice once(mixer), looped(mixer);
  once.SetClip(SoundClip::Silence(1.0f));
  looped.SetClip(SoundClip::Silence(1.0f));
  looped.SetLoop(true);
  once.Play();
  looped.Play();
  mixer.Advance(1.5);
  EXPECT_FALSE(once.IsPlaying());
  // A clip that runs out puts the head back to 0 and does not leave it at the end.
  EXPECT_EQ(once.Time(), 0.0);
  EXPECT_TRUE(looped.IsPlaying());
  EXPECT_NEAR(looped.Time(), 0.5, 1e-6);
}

TEST(MixerTest, ListenerPauseMutesAndOneShotsFollowTheirSource) {
  Mixer mixer(Rate);
  SoundVoice voice(mixer);
  voice.PlayOneShot(SoundClip::Sine(440.0f, 0.5f, Rate));
  EXPECT_TRUE(voice.IsPlaying());
  // One slot is the voice itself, the other the one-shot it started.
  EXPECT_EQ(mixer.LiveVoiceCount(), 2);

  std::vector<float> buffer(480 * 2);
  mixer.SetListenerPaused(true);
  mixer.Mix(buffer.data(), 480);
  EXPECT_EQ(Peak(buffer), 0.0);
  mixer.SetListenerPaused(false);

  // Pausing the source holds its one-shot too, and Play lets it go on although the voice has no
  // clip of its own.
  voice.Pause();
  EXPECT_FALSE(voice.IsPlaying());
  mixer.Mix(buffer.data(), 480);
  EXPECT_EQ(Peak(buffer), 0.0);
  voice.Play();
  mixer.Mix(buffer.data(), 480);
  EXPECT_GT(Peak(buffer), 0.5);

  mixer.Advance(0.6);  // the one-shot ran out and gave its slot back
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(mixer.LiveVoiceCount(), 1);
}

}  // namespace
}  // namespace eng
