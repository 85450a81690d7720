#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/QuarnProcess.hpp"

namespace quarn::test {
namespace {

// What the SDL disk audio driver wrote: float stereo at 48 kHz, as the game's device asks for.
std::vector<float> ReadRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

float PeakAfter(const std::vector<float>& s, double seconds) {
  float peak = 0;
  for (size_t i = size_t(seconds * 48000 * 2); i < s.size(); ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

struct WindowRun {
  ProcessResult result;
  std::vector<float> samples;
};

// The real game in a (dummy) window for five seconds, its sound going to a file.
WindowRun RunWithDiskAudio(const TempDir& dir, const std::string& driver = "disk") {
  const std::string raw = dir.File("out.raw");
  std::filesystem::remove(raw);
  WindowRun run;
  run.result = RunQuarn(
      {"--save-dir", dir.File("save"), "--frames", "300", "--seed", "3"},
      {{"SDL_AUDIODRIVER", driver}, {"SDL_DISKAUDIOFILE", raw}, {"XDG_CACHE_HOME", dir.File("cache")}});
  run.samples = ReadRaw(raw);
  return run;
}

TEST(QuarnSoundTest, TheMixersOutputReachesTheDeviceAndBothSwitchesSilenceIt) {
  TempDir dir;
  const WindowRun heard = RunWithDiskAudio(dir);
  ASSERT_EQ(heard.result.exitCode, 0) << heard.result.err;
  ASSERT_GT(heard.samples.size(), size_t(4 * 48000 * 2)) << "the device was not fed in real time";
  // The night ambience fades in over a second once the tower is ready.
  EXPECT_GT(PeakAfter(heard.samples, 3.0), 0.05f);
  // The sounds were rendered into the cache folder the run was given.
  EXPECT_FALSE(std::filesystem::is_empty(dir.File("cache/quarn/sounds")));

  // The settings' music and sound switches, off in the save.
  std::filesystem::remove_all(dir.File("save"));
  std::filesystem::create_directories(dir.File("save"));
  std::ofstream(dir.File("save/prefs.json")) << R"({"savegame": "{\"Music\":\"0\",\"SFX\":\"0\"}"})";
  const WindowRun silent = RunWithDiskAudio(dir);
  ASSERT_EQ(silent.result.exitCode, 0) << silent.result.err;
  ASSERT_GT(silent.samples.size(), size_t(4 * 48000 * 2));
  EXPECT_EQ(PeakAfter(silent.samples, 0.0), 0.0f);
}

TEST(QuarnSoundTest, WithoutAnAudioDeviceTheGamePlaysOnSilentlyWithOneWarning) {
  TempDir dir;
  const WindowRun run = RunWithDiskAudio(dir, "no-such-driver");
  EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
  const std::string all = run.result.out + run.result.err;
  const std::string warning = "Audio device could not be opened; playing silently";
  const size_t first = all.find(warning);
  ASSERT_NE(first, std::string::npos) << all;
  EXPECT_EQ(all.find(warning, first + 1), std::string::npos);
}

}  // namespace
}  // namespace quarn::test
