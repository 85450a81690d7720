/*
 * Checks the sound path from JSON recipe to playable clip. SynthRecipes turns a recipe string into
 * a SynthScore, Synth renders that score to samples at the shared Rate, and the tests measure
 * length, pitch, loudness and peak instead of comparing with stored audio. Malformed recipes must
 * give an error and no score. The cache test installs the same scores into one SoundBank several
 * times, and its warm and mended installs depend on the files that earlier ones left in a
 * temporary directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Loudness.hpp"
#include "engine/audio/SoundCache.hpp"
#include "engine/audio/SoundLibrary.hpp"
#include "engine/audio/SoundSource.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/audio/SynthRecipes.hpp"
#include "engine/base/Json.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {
namespace {

constexpr int Rate = 48000;

std::vector<float> Samples(const SoundClip& clip) {
  return clip.Samples();
}

// Frequency from rising zero crossings between two times.
double MeasuredFrequency(const std::vector<float>& s, int rate, double from, double to) {
  // The times become sample indices and the end is clamped to the buffer. The scan starts at a + 1
  // because it looks back one sample, so a start time of 0 stays in range.
  const auto a = size_t(from * rate), b = std::min(s.size(), size_t(to * rate));
  int first = -1, last = -1, count = 0;
  for (size_t i = a + 1; i < b; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) {
      if (first < 0) first = int(i);
      last = int(i);
      ++count;
    }
  // The crossings enclose one period fewer than their count: 11 crossings spread over 1000 samples
  // give 10 * 48000 / 1000 = 480 Hz. Fewer than two enclose no period, so 0 is returned instead of
  // dividing by zero.
  return count > 1 ? double(count - 1) * rate / double(last - first) : 0.0;
}

// Wraps one clip object in the document shape that ReadEffects takes. A rejected recipe fails the
// test without stopping it, and the empty score returned then avoids calling front() on an empty
// vector.
SynthScore OneEffect(const std::string& recipe) {
  std::vector<std::string> errors;
  auto scores = SynthRecipes::ReadEffects(Json::parse(R"({"clips": [)" + recipe + "]}"), Rate, errors);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  return scores.empty() ? SynthScore{} : scores.front();
}

struct ToneCase {
  const char* recipe;
  double length;
  double freq;
};

TEST(SynthTest, ClipHasTheRecipesLengthPitchLoudnessAndPeak) {
  const ToneCase cases[] = {
      {R"({"name": "sq", "length": 0.5, "peak": 0.8, "layers": [{"wave": "square", "freq": 440, "sustain": 1}]})",
       0.5, 440},
      {R"({"name": "tri", "length": 0.25, "peak": 0.7, "layers": [{"wave": "triangle", "freq": 220, "sustain": 1}]})",
       0.25, 220},
      {R"({"name": "saw", "length": 1.0, "peak": 0.9, "layers": [{"wave": "saw", "freq": 330, "sustain": 1,
           "lowpassHz": 3000}]})",
       1.0, 330},
      {R"({"name": "vib", "length": 0.8, "peak": 0.6, "layers": [{"wave": "square", "duty": 0.25, "freq": 523.25,
           "sustain": 1, "vibratoHz": 6, "vibratoSemitones": 0.2}]})",
       0.8, 523.25},
  };
  for (const ToneCase& c : cases) {
    const SynthScore score = OneEffect(c.recipe);
    const auto clip = Synth(Rate).Render(score);
    SCOPED_TRACE(score.name);
    // Length is rounded to whole frames: 0.25 s at 48000 is 12000.
    EXPECT_EQ(clip->Frames(), std::llround(c.length * Rate));
    EXPECT_EQ(clip->SampleRate(), Rate);
    // Leaving out 20 ms at both ends keeps the clip's edges from disturbing the count. The 2
    // percent margin also has room for the vibrato case, as 0.2 semitones is a factor of
    // 2^(0.2/12), about 1.2 percent.
    EXPECT_NEAR(MeasuredFrequency(Samples(*clip), Rate, 0.02, c.length - 0.02), c.freq, c.freq * 0.02);
    // A held tone reaches the loudness target long before its ceiling.
    EXPECT_NEAR(Loudness::ShortTermMax(Samples(*clip), Rate), -16.0, 0.3);
    EXPECT_LE(Loudness::Peak(Samples(*clip)), score.peak);
  }
  // A short tick in a long clip would have to peak far above its ceiling to be as loud: the ceiling wins.
  const SynthScore tick =
      OneEffect(R"({"name": "tick", "length": 1.0, "peak": 0.5, "layers": [{"wave": "square",
      "freq": 1000, "attack": 0, "decay": 0.01, "sustain": 0, "release": 0}]})");
  const auto clip = Synth(Rate).Render(tick);
  // The ceiling is met, not just respected: gain is raised until the peak reaches 0.5, and the
  // loudness is still more than 1 below the -16 target the held tones reach.
  EXPECT_NEAR(Loudness::Peak(Samples(*clip)), 0.5f, 1e-5);
  EXPECT_LT(Loudness::ShortTermMax(Samples(*clip), Rate), -17.0);
}

// The layer's gain of 0.01 must not decide the final level. Going from -3 to -16 is 13 dB down, an
// amplitude of about 0.22, so the 0.3 bound on the peak has some room.
TEST(SynthTest, QuietClipIsNormalisedToItsLoudness) {
  const SynthScore score = OneEffect(
      R"({"name": "hum", "length": 2.0, "layers": [{"wave": "sine", "freq": 1000, "gain": 0.01, "sustain": 1}]})");
  const auto clip = Synth(Rate).Render(score);
  EXPECT_NEAR(Loudness::ShortTermMax(Samples(*clip), Rate), -16.0, 0.3);
  // A full-scale 1 kHz sine measures about -3 LUFS, so -16 LUFS leaves it well under the ceiling.
  EXPECT_LT(Loudness::Peak(Samples(*clip)), 0.3f);
}

TEST(SynthTest, PitchSweepMovesBetweenItsEnds) {
  const SynthScore score =
      OneEffect(R"({"name": "drop", "length": 1.0, "layers": [{"wave": "sine", "freq": 800,
      "sweep": 0.5, "sustain": 1, "attack": 0}]})");
  const std::vector<float> s = Synth(Rate).RenderRaw(score);
  // The sweep is exponential, so pitch at time t is 800 * 0.5^t, and the expected value is taken
  // at the middle of the window. At 0.025 s that is about 786 Hz; at 0.945 s it is 400 * 2^0.055,
  // about 416 Hz.
  EXPECT_NEAR(MeasuredFrequency(s, Rate, 0.0, 0.05), 800 * std::pow(0.5, 0.025), 800 * 0.02);
  EXPECT_NEAR(MeasuredFrequency(s, Rate, 0.9, 0.99), 400 * std::pow(2.0, 0.055), 450 * 0.02);
}

TEST(SynthTest, TheSameRecipeRendersTheSameBytes) {
  const char* recipe = R"({"name": "boom", "length": 0.6, "delay": {"time": 0.1, "feedback": 0.4, "mix": 0.3},
      "layers": [{"wave": "noise", "freq": 4000, "decay": 0.3, "sustain": 0, "lowpassHz": 5000, "lowpassEndHz": 300},
                 {"wave": "square", "freq": 90, "sweep": 0.4, "start": 0.05, "gate": 0.2}]})";
  const auto a = Synth(Rate).Render(OneEffect(recipe));
  const auto b = Synth(Rate).Render(OneEffect(recipe));
  // Must stay fatal: memcmp below reads a's byte count from both buffers, so a shorter b would be
  // read past its end.
  ASSERT_EQ(a->Samples().size(), b->Samples().size());
  // Comparing bytes is stricter than comparing floats, since it also tells 0.0 from -0.0.
  EXPECT_EQ(0, std::memcmp(a->Samples().data(), b->Samples().data(), a->Samples().size() * sizeof(float)));
  // Two silent clips would also match, so the result has to contain sound.
  EXPECT_GT(Loudness::Peak(a->Samples()), 0.1f);
  // The hash names the cache file, as PathOf(hash) in the cache test shows, so parsing a recipe
  // again must give the same one.
  EXPECT_EQ(OneEffect(recipe).hash, OneEffect(recipe).hash);
}

TEST(SynthTest, SongLengthFollowsTempoAndItsLoopWrapsTheRingOut) {
  std::vector<std::string> errors;
  // Bar signs do not count as steps: both rows of pattern A hold eight. The second row names no
  // instrument and puts instrument names in its steps instead.
  const Json doc = Json::parse(R"({"songs": [{"name": "tune", "bpm": 120, "stepsPerBeat": 2,
      "delay": {"time": 0.25, "feedback": 0.5, "mix": 0.4},
      "instruments": {"lead": {"wave": "square", "release": 0.5}, "kick": {"wave": "sine", "freq": 80, "sweep": 0.5}},
      "patterns": {"A": [{"instrument": "lead", "steps": "C5 - E5 . | G5 - - -"}, {"steps": "kick . kick . | kick . . ."}]},
      "order": ["A", {"pattern": "A", "transpose": 5}]}]})");
  const auto songs = SynthRecipes::ReadMusic(doc, Rate, errors);
  // The message after << is evaluated only on failure, so front() is not called while the list is
  // empty.
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(songs.size(), 1u);
  const SynthScore& song = songs.front();
  EXPECT_DOUBLE_EQ(song.length, 16 * 0.25);  // two patterns of eight half-beat steps at 120 bpm
  EXPECT_TRUE(song.loop);
  // The held C5 spans two steps; the second pass is a fourth higher.
  EXPECT_DOUBLE_EQ(song.notes[0].gate, 0.5);
  EXPECT_NEAR(song.notes[0].freq, 523.25f, 0.01f);
  const auto clip = Synth(Rate).Render(song);
  // The ring-out adds no frames: 4 s stay 192000 frames although the release and echoes run past
  // the end.
  EXPECT_EQ(clip->Frames(), 4 * Rate);
  // The last note's release and the echoes ring on into the first bar, so the loop has no gap.
  EXPECT_GT(Loudness::Peak(std::vector<float>(clip->Samples().begin(), clip->Samples().begin() + 100)), 0.0f);
}

TEST(SynthTest, BadRecipesAreReportedAndLeftOut) {
  struct Case {
    const char* doc;
    const char* error;
  } cases[] = {
      {R"({"clips": [{"name": "a", "length": 0.1, "layers": [{"wave": "organ"}]}]})", "wave"},
      {R"({"clips": [{"name": "a", "length": 0.1, "layers": [{"freq": -3}]}]})", "freq"},
      {R"({"clips": [{"name": "a", "length": 500, "layers": [{}]}]})", "length"},
      {R"({"clips": [{"name": "a", "length": 0.1}]})", "layers"},
      {R"({"clips": [{"length": 0.1, "layers": [{}]}]})", "name"},
      {R"({"songs": [{"name": "s", "instruments": {"x": {}}, "patterns": {"A": [{"instrument": "x", "steps": "C4 H9"}]},
           "order": ["A"]}]})",
       "H9"},
      {R"({"songs": [{"name": "s", "instruments": {"x": {}}, "patterns": {"A": [{"instrument": "x", "steps": "C4"},
           {"instrument": "x", "steps": "C4 D4"}]}, "order": ["A"]}]})",
       "differ"},
      {R"({"songs": [{"name": "s", "instruments": {"x": {}}, "patterns": {"A": [{"instrument": "x", "steps": "C4"}]},
           "order": ["B"]}]})",
       "unknown pattern"},
  };
  // The document's top-level key picks the reader. Each case breaks one rule and must give exactly
  // one error and no score, so a single bad note such as H9 drops its whole song. Matching a
  // fragment leaves the rest of the message free to change.
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    const Json doc = Json::parse(c.doc);
    const auto scores = doc.contains("clips") ? SynthRecipes::ReadEffects(doc, Rate, errors)
                                              : SynthRecipes::ReadMusic(doc, Rate, errors);
    EXPECT_TRUE(scores.empty()) << c.doc;
    ASSERT_EQ(errors.size(), 1u) << c.doc;
    EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
  }
}

TEST(SynthTest, NoteNames) {
  // An octave is a factor of two, so A0 is 440 / 16 = 27.5. Both sharps and flats are covered.
  const std::pair<const char*, float> cases[] = {
      {"A4", 440.0f}, {"C4", 261.63f}, {"F#3", 185.0f}, {"Bb2", 116.54f}, {"A0", 27.5f}};
  for (auto [name, hz] : cases) {
    float f = 0;
    ASSERT_TRUE(SynthRecipes::NoteFrequency(name, f)) << name;
    EXPECT_NEAR(f, hz, 0.01f) << name;
  }
  float f = 0;
  // These fail for different reasons, among them a letter beyond G, a missing octave, a missing
  // letter and an extra digit.
  for (const char* bad : {"H4", "C", "C#", "4", "kick", "C44"})
    EXPECT_FALSE(SynthRecipes::NoteFrequency(bad, f)) << bad;
}

class SoundCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so tests of this fixture do not share files.
    dir_ =
        std::filesystem::temp_directory_path() /
        ("quarn_sound_cache_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // An interrupted run may have skipped TearDown. Files left by it would turn the cold install
    // into a warm one and break its count of two rendered clips.
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(SoundCacheTest, AWarmCacheGivesBackTheRenderedBytesAndABrokenFileIsRenderedAgain) {
  Engine engine{EngineConfig{}};
  RegisterAudioTypes(engine);
  SoundBank& bank = SoundBank::Of(engine);
  const SoundCache cache(dir_.string());
  const std::vector<SynthScore> scores = {
      OneEffect(R"({"name": "a", "length": 0.2, "layers": [{"wave": "triangle", "freq": 300}]})"),
      OneEffect(R"({"name": "b", "length": 0.3, "layers": [{"wave": "noise", "freq": 9000}]})")};

  const SoundLoadStats cold = SoundLibrary::Install(bank, scores, "sfx:", Rate, cache, true);
  EXPECT_EQ(cold.rendered, 2);
  // This is a copy, so it still holds the first rendering after later installs replace the bank's
  // clips.
  const std::vector<float> first = bank.Find("sfx:a")->Samples();

  const SoundLoadStats warm = SoundLibrary::Install(bank, scores, "sfx:", Rate, cache, true);
  EXPECT_EQ(warm.cached, 2);
  EXPECT_EQ(bank.Find("sfx:a")->Samples(), first);

  // Only the first score's file is cut short, so the next install must render one clip and take
  // the other from the cache.
  std::filesystem::resize_file(cache.PathOf(scores[0].hash), 40);  // a half-written file
  const SoundLoadStats mended = SoundLibrary::Install(bank, scores, "sfx:", Rate, cache, true);
  EXPECT_EQ(mended.rendered, 1);
  EXPECT_EQ(mended.cached, 1);
  EXPECT_EQ(bank.Find("sfx:a")->Samples(), first);

  // Without sound output only lengths are registered, frame for frame the same.
  const SoundLoadStats silent = SoundLibrary::Install(bank, scores, "sfx:", Rate, SoundCache(""), false);
  EXPECT_EQ(silent.lengths, 2);
  EXPECT_EQ(bank.Find("sfx:a")->Frames(), std::llround(0.2 * Rate));
  EXPECT_EQ(Loudness::Peak(bank.Find("sfx:a")->Samples()), 0.0f);
}

}  // namespace
}  // namespace eng
