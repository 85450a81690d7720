#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/app/QuarnPicture.hpp"
#include "tests/app/QuarnProcess.hpp"

namespace quarn::test {
namespace {

// The view's clear colour (nothing drawn there) and the warm breakable block.
const uint32_t Sky = Argb(0x0E0C16), Block = Argb(0xC79A63);
constexpr int BlockEntry = 3;
bool Dim(uint32_t p) {
  return ((p >> 16) & 255) < 90 && ((p >> 8) & 255) < 90 && (p & 255) < 110;
}

// Checks that a screenshot shows the top of the tower framed by the game camera: stone all the way up
// (the wall goes on above the first section instead of a void), the dim walls down both sides of the
// shaft, the start section's blocks, and the heroine standing in the interior in the upper half.
void ExpectShowsTowerStart(const Picture& pic) {
  std::map<uint32_t, size_t> counts;
  size_t blocks = 0;
  // The first run plays at night: the block in the moonlit palette, or lit by her lantern.
  static const FirstRunLight light;
  const uint32_t moonlit = light.Shade(Block, BlockEntry, true), lit = light.Shade(Block, BlockEntry, false);
  for (uint32_t p : pic.argb) ++counts[p], blocks += Near(p, moonlit, 40) || Near(p, lit, 40);
  const double area = double(pic.argb.size());
  EXPECT_GT(counts.size(), 500u) << "a flat picture, not sprites";
  EXPECT_GT(blocks / area, 0.01) << "no blocks";
  EXPECT_LT(counts[Sky] / area, 0.01) << "a void where the tower should go on";
  // Down the whole height, both edges of the picture are stone wall.
  const int left = pic.width / 25, right = pic.width - 1 - pic.width / 25;
  int leftWall = 0, rightWall = 0;
  for (int y = 0; y < pic.height; ++y) leftWall += Dim(pic.At(left, y)), rightWall += Dim(pic.At(right, y));
  EXPECT_GT(leftWall, pic.height * 8 / 10) << "no wall down the left side";
  EXPECT_GT(rightWall, pic.height * 8 / 10) << "no wall down the right side";
  size_t heroine = 0;
  double sumX = 0, sumY = 0;
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x)
      if (Near(pic.At(x, y), Dress, 12)) ++heroine, sumX += x, sumY += y;
  ASSERT_GT(heroine / area, 0.0001) << "the heroine is not in view";
  const double cx = sumX / double(heroine) / pic.width, cy = sumY / double(heroine) / pic.height;
  EXPECT_GT(cx, 0.3);
  EXPECT_LT(cx, 0.7) << "she is not inside the shaft";
  EXPECT_GT(cy, 0.25);
  EXPECT_LT(cy, 0.6) << "she is not at the start, below the top of the tower";
}

// Returns what follows "key " on the first line that starts with it, or an empty string if there
// is none. The space is part of the match, so a longer key that merely begins with this one is not
// taken for it.
std::string Line(const std::string& out, const std::string& key) {
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + " ", 0) == 0) return line.substr(key.size() + 1);
  return {};
}

TEST(QuarnCommandLine, HeadlessRunReportsItsFields) {
  TempDir dir;
  const ProcessResult r =
      RunQuarn({"--headless", "--frames", "20000", "--seed", "1", "--report", dir.File("r.json")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json j = ReadJson(dir.File("r.json"));
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["version"], 1);
  EXPECT_EQ(j["seed"], 1);
  EXPECT_EQ(j["frames"], 20000);
  // Speed itself is measured by bench/HeadlessRunBench.cpp; here the figures must agree with each other.
  EXPECT_GT(j["wall_seconds"].get<double>(), 0.0);
  EXPECT_NEAR(j["frames_per_second"].get<double>() * j["wall_seconds"].get<double>(), 20000.0,
              20000.0 * 0.02);
  for (const char* p : {"p50", "p90", "p99", "max"}) EXPECT_TRUE(j["frame_ms"][p].is_number()) << p;
  EXPECT_LE(j["frame_ms"]["p50"].get<double>(), j["frame_ms"]["max"].get<double>());
  EXPECT_GT(j["fixed_step_ms"]["max"].get<double>(), 0.0);
  EXPECT_GT(j["peak_rss_mb"].get<double>(), 1.0);
  EXPECT_TRUE(j["startup_ms"].is_number());
  EXPECT_EQ(j["log"]["errors"], 0);
  EXPECT_TRUE(j["log"]["first_error"].is_null());
  EXPECT_EQ(j["invariant_violations"], 0);
  EXPECT_TRUE(j["first_violation"].is_null());
  // The fixed phase is made of the steps, so its p99 per frame is at least a step's p50.
  for (const char* phase : {"input", "clocks", "fixed", "frame", "animation", "late", "output"})
    EXPECT_TRUE(j["frame_phases_ms"][phase]["p99"].is_number()) << phase;
  EXPECT_GE(j["frame_phases_ms"]["fixed"]["p99"].get<double>(), j["fixed_step_ms"]["p50"].get<double>());
  ASSERT_TRUE(j["levels"].is_array());
  ASSERT_FALSE(j["levels"].empty());
  EXPECT_EQ(j["levels"][0]["level"], 1);
  EXPECT_GT(j["levels"][0]["peak_active_sections"].get<int>(), 0);
  EXPECT_LE(j["levels"][0]["fixed_step_ms"]["max"].get<double>(), j["fixed_step_ms"]["max"].get<double>());
}

// A new player's first launch opens on the intro (about five seconds), so the pictures are taken
// once it has handed over to the heroine.
TEST(QuarnCommandLine, HeadlessScreenshotShowsTheStartOfTheTower) {
  TempDir dir;
  const ProcessResult r =
      RunQuarn({"--headless", "--frames", "500", "--screenshot", dir.File("shot.png"), "--at-frame", "420"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  Picture pic;
  ASSERT_TRUE(LoadPng(dir.File("shot.png"), pic));
  EXPECT_EQ(pic.width, 1080);
  EXPECT_EQ(pic.height, 1920);
  ExpectShowsTowerStart(pic);
}

TEST(QuarnCommandLine, ScreenshotsOfDifferentFramesDifferAndTheSameFrameRepeats) {
  TempDir dir;
  // Both runs last 90 frames and differ only in the frame the picture is taken at, so any
  // difference between the pictures comes from that.
  for (const char* frame : {"30", "90"})
    ASSERT_EQ(RunQuarn({"--headless", "--frames", "90", "--screenshot", dir.File(std::string(frame) + ".png"),
                        "--at-frame", frame})
                  .exitCode,
              0);
  // Without --at-frame the picture is expected from the last frame, here the 30th, so it must
  // equal the first one. No run names a seed, so this also needs the default to be the same in
  // every process.
  ASSERT_EQ(RunQuarn({"--headless", "--frames", "30", "--screenshot", dir.File("again.png")}).exitCode, 0);
  Picture a, b, again;
  ASSERT_TRUE(LoadPng(dir.File("30.png"), a) && LoadPng(dir.File("90.png"), b) &&
              LoadPng(dir.File("again.png"), again));
  EXPECT_NE(a.argb, b.argb) << "the picture did not change";
  EXPECT_EQ(a.argb, again.argb);
}

TEST(QuarnCommandLine, ReplayReproducesARecordedRun) {
  TempDir dir;
  const std::vector<std::pair<std::string, std::string>> cases = {
      // A window session has real, uneven frame times; the headless replay must reproduce them exactly.
      {"window", ""},
      {"headless", "--headless"},
  };
  for (const auto& [name, mode] : cases) {
    SCOPED_TRACE(name);
    const std::string rec = dir.File(name + ".json");
    std::vector<std::string> args{"--frames", "120", "--seed",     "9",
                                  "--record", rec,   "--save-dir", dir.File("save")};
    if (!mode.empty()) args.push_back(mode);
    const ProcessResult recorded = RunQuarn(args);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    // The replay is given neither a seed nor a frame count, so the 120 and the 9 checked in its
    // report can only come from the recording.
    const ProcessResult replayed =
        RunQuarn({"--headless", "--replay", rec, "--report", dir.File(name + "-r.json")});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    // A missing key reads as an empty string, so two missing digests would otherwise compare as
    // equal.
    ASSERT_FALSE(Line(recorded.out, "input_digest").empty()) << recorded.out;
    EXPECT_EQ(Line(recorded.out, "input_digest"), Line(replayed.out, "input_digest"));
    EXPECT_EQ(Line(recorded.out, "state_hash"), Line(replayed.out, "state_hash"));
    const nlohmann::json report = ReadJson(dir.File(name + "-r.json"));
    EXPECT_EQ(report["frames"], 120);
    EXPECT_EQ(report["seed"], 9);
  }
  // A different seed or run length is a different run: the digests notice.
  const ProcessResult other =
      RunQuarn({"--headless", "--frames", "119", "--seed", "9", "--record", dir.File("o.json")});
  ASSERT_EQ(other.exitCode, 0);
  // This recording was left by the second case of the loop above, with 120 frames and seed 9. The
  // run just made has the same seed and one frame fewer, which alone must change both values.
  const ProcessResult headless = RunQuarn({"--headless", "--replay", dir.File("headless.json")});
  EXPECT_NE(Line(other.out, "input_digest"), Line(headless.out, "input_digest"));
  EXPECT_NE(Line(other.out, "state_hash"), Line(headless.out, "state_hash"));
}

TEST(QuarnCommandLine, BadUsageExitsWithTwoAndPrintsTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--bot", "random"},
      {"--runs", "3"},
      {"--autoplay", "--headless"},  // neither runs nor frames end it
      {"--autoplay", "--bot", "smart", "--runs", "1", "--headless"},
      {"--autoplay", "--runs", "0", "--headless"},
      {"--autoplay", "--headless", "--replay", "a"},
      {"--autoplay", "--headless", "--runs", "3", "--record", "r.json"},  // three games, one recording
      {"stray"},
      {"--seed"},
      {"--seed", "x"},
      {"--seed", "4294967296"},
      {"--seed", "1", "--seed", "2"},
      {"--date", "2026-02-29T12:00"},  // not a leap year
      {"--date", "2026-06-01 12:00"},
      {"--date", "2026-06-01T24:00"},
      {"--frames", "0", "--headless"},
      {"--frames", "-5", "--headless"},
      {"--frames", "12abc", "--headless"},
      {"--headless"},  // nothing would end it
      {"--headless", "--frames", "5", "--at-frame", "3"},
      {"--headless", "--frames", "5", "--screenshot", "s.png", "--at-frame", "6"},
      {"--headless", "--frames", "5", "--record", "a", "--replay", "b"},
      {"--replay", "a"},
      {"--headless", "--replay", "a", "--seed", "3"},
      {"--headless", "--frames", "5", "--report", ""},
      {"--headless", "--frames", "5", "--screenshot", "s.jpg"},  // the picture is PNG whatever the name
      {"--headless", "--frames", "5", "--screenshot", "png"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    const ProcessResult r = RunQuarn(args);
    EXPECT_EQ(r.exitCode, 2) << shown;
    EXPECT_NE(r.err.find("usage: quarn"), std::string::npos) << shown;
  }
  const ProcessResult help = RunQuarn({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--replay"), std::string::npos);
}

TEST(QuarnCommandLine, BrokenRecordingsAreRefusedWithTheReason) {
  TempDir dir;
  // The smallest recording used here, with a single frame of 0.016. It is replayed successfully
  // first, so that the variants edited from it below can be taken to fail because of their edit.
  const std::string good =
      "{\"format\":\"quarn-input\",\"version\":1,\"seed\":1,\"date\":\"2026-06-01T12:00\","
      "\"screen\":[1080,1920],\"dpi\":420,\"frames\":[[0.016]]}";
  ASSERT_EQ(RunQuarn({"--headless", "--replay",
                      [&] {
                        // The temporary stream is closed at the end of this statement, so the file
                        // is complete before its path is handed to the process.
                        std::ofstream(dir.File("good.json")) << good;
                        return dir.File("good.json");
                      }()})
                .exitCode,
            0);
  // Cutting five characters leaves the text ending in "[[0.0", which no longer parses. The edits
  // work on copies, because replace changes its string in place, and their lengths must match the
  // text they replace: 11 for the version and screen, 9 for the frames. Frames are numbered from 1
  // in the messages, so the bad event in the second entry is reported as frame 2.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "not JSON"},
      {good.substr(0, good.size() - 5), "not JSON"},
      {"[1,2]", "not a JSON object"},
      {"{\"format\":\"other\"}", "not an input recording"},
      {std::string(good).replace(good.find("\"version\":1"), 11, "\"version\":7"), "version 7"},
      {std::string(good).replace(good.find("[[0.016]]"), 9, "[[-1]]"), "frame 1"},
      {std::string(good).replace(good.find("[[0.016]]"), 9, "[[0.016],[0.016,[{\"type\":\"Explode\"}]]]"),
       "frame 2: 'type'"},
      {std::string(good).replace(good.find("[1080,1920]"), 11, "[0,1920]"), "'width'"},
  };
  for (const auto& [text, reason] : cases) {
    const std::string path = dir.File("bad.json");
    // Every case reuses one path, so the previous text has to be truncated away; the stream closes
    // before the process starts.
    std::ofstream(path, std::ios::trunc) << text;
    const ProcessResult r = RunQuarn({"--headless", "--replay", path});
    EXPECT_EQ(r.exitCode, 1) << reason;
    EXPECT_NE(r.err.find("cannot be replayed"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
  }
  const ProcessResult missing = RunQuarn({"--headless", "--replay", dir.File("absent.json")});
  EXPECT_EQ(missing.exitCode, 1);
}

TEST(QuarnCommandLine, RealWindowUnderXvfbShowsTheTowerWithTheSamePixelsAsHeadless) {
  if (RunProcess({"sh", "-c", "command -v xvfb-run"}).exitCode != 0)
    GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  // Answered before, so the first-run consent form does not cover the window's picture (nor the
  // sign-in screen: the player is signed in at once).
  std::filesystem::create_directories(dir.File("save"));
  std::ofstream(dir.File("save") + "/prefs.json") << R"({"ConsentObtained": 1})";
  const ProcessResult win = RunProcess(
      {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", QuarnExe(), "--frames", "500", "--screenshot",
       dir.File("window.png"), "--at-frame", "420", "--save-dir", dir.File("save"), "--record",
       dir.File("rec.json"), "--sign-in", "accept"},
      // X11, Mesa and D-Bus leak inside themselves under the sanitizer; the dummy-driver runs
      // above still check the game's own memory.
      {{"SDL_VIDEODRIVER", "x11"}, {"SDL_RENDER_DRIVER", "software"}, {"ASAN_OPTIONS", "detect_leaks=0"}});
  ASSERT_EQ(win.exitCode, 0) << win.err;
  Picture window;
  ASSERT_TRUE(LoadPng(dir.File("window.png"), window));
  EXPECT_EQ(window.width, 540);
  EXPECT_EQ(window.height, 960);
  ExpectShowsTowerStart(window);
  // The replay runs the window's frames with its screen, so its software picture must match exactly.
  const ProcessResult replay = RunQuarn({"--headless", "--replay", dir.File("rec.json"), "--screenshot",
                                         dir.File("headless.png"), "--at-frame", "420"});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  Picture headless;
  ASSERT_TRUE(LoadPng(dir.File("headless.png"), headless));
  ASSERT_EQ(headless.width, window.width);
  ASSERT_EQ(headless.height, window.height);
  size_t differing = 0;
  for (size_t i = 0; i < window.argb.size(); ++i) differing += window.argb[i] != headless.argb[i];
  EXPECT_EQ(differing, 0u);
}

TEST(QuarnCommandLine, WithoutADisplayTheWindowRunSaysSoAndFails) {
  TempDir dir;
  const std::vector<std::vector<std::pair<std::string, std::string>>> envs = {
      {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ":97531"}, {"ASAN_OPTIONS", "detect_leaks=0"}},
      // No display named at all: SDL would fall back to a driver that shows nothing.
      {{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
  };
  for (const auto& env : envs) {
    const ProcessResult r = RunQuarn({"--frames", "5", "--save-dir", dir.File("save")}, env);
    EXPECT_EQ(r.exitCode, 1) << env.front().second;
    EXPECT_NE(r.err.find("no display is available to open a window (try --headless)"), std::string::npos)
        << r.err;
  }
}

}  // namespace
}  // namespace quarn::test
