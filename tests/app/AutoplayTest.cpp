#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "tests/app/QuarnPicture.hpp"
#include "tests/app/QuarnProcess.hpp"

namespace quarn::test {
namespace {

// Frames of the seeded greedy games the screenshots are taken at.
constexpr int kDescentFrame = 1100;
const char* const kEnemySeed = "1";
constexpr int kEnemyFrame = 300;

// Share of the picture within a small distance of a colour of the art painted in palette entry
// `entry`, as the first run shows it: in a light, or under the moonlit sky light alone.
double Share(const Picture& pic, uint32_t colour, int entry, int tolerance = 10) {
  static const FirstRunLight light;
  const uint32_t lamp = light.Shade(colour, entry, false), moon = light.Shade(colour, entry, true);
  size_t n = 0;
  for (uint32_t p : pic.argb) n += Near(p, lamp, tolerance) || Near(p, moon, tolerance);
  return double(n) / double(pic.argb.size());
}

// The warrior pig's pink hide, fireflies and treasure gold as the art draws them, and their entries.
const uint32_t Pig = Argb(0xE39AA3), Firefly = Argb(0xE6F76C), Gold = Argb(0xF0C04C);
constexpr int PigEntry = 13, FireflyEntry = 8, GoldEntry = 7;

// A screenshot of an autoplayed game at a frame.
Picture AutoplayShot(const std::string& seed, int frame, const std::string& keepAs) {
  TempDir dir;
  const std::string shot = dir.File("shot.png");
  const ProcessResult r =
      RunQuarn({"--headless", "--autoplay", "--bot", "greedy", "--seed", seed, "--frames",
                std::to_string(frame), "--screenshot", shot, "--at-frame", std::to_string(frame)});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  Picture pic;
  EXPECT_TRUE(LoadPng(shot, pic)) << "no screenshot";
  if (const char* folder = std::getenv("QUARN_SHOT_DIR"))
    std::filesystem::copy_file(shot, std::filesystem::path(folder) / keepAs,
                               std::filesystem::copy_options::overwrite_existing);
  return pic;
}

// Runs the real game with a bot and checks the report: every run ends in a known way, a death names
// what killed her, the tower stays consistent and the log has no errors. Returns the report.
// With runs 0 the session is bounded by the --frames in extra and plays on in one game.
nlohmann::json ExpectCleanAutoplay(const std::string& bot, const std::string& seed, int runs,
                                   const std::vector<std::string>& extra = {}) {
  TempDir dir;
  std::vector<std::string> args = {"--headless", "--autoplay",       "--bot",
                                   bot,          "--seed",           seed,
                                   "--report",   dir.File("r.json"), "--check-every-step"};
  if (runs > 0) args.insert(args.end(), {"--runs", std::to_string(runs)});
  args.insert(args.end(), extra.begin(), extra.end());
  const ProcessResult r = RunQuarn(args);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  const nlohmann::json report = ReadJson(dir.File("r.json"));
  if (!report.is_object() || !report.contains("runs")) {
    ADD_FAILURE() << "no report: " << r.out << r.err;
    return report;
  }
  EXPECT_EQ(report["invariant_violations"], 0) << report["first_violation"];
  EXPECT_EQ(report["log"]["errors"].get<int>(), 0) << report["log"]["first_error"];
  if (runs > 0) {
    EXPECT_EQ(report["runs"].size(), size_t(runs)) << "a run is missing from the report";
  }
  const std::set<std::string> ends = {"death", "finished", "frame_limit"};
  int deaths = 0;
  for (const nlohmann::json& run : report["runs"]) {
    SCOPED_TRACE(run.dump());
    EXPECT_TRUE(ends.count(run["end"].get<std::string>()));
    EXPECT_GE(run["levels_reached"].get<int>(), 1);
    EXPECT_GT(run["frames"].get<int>(), 0);
    if (run["end"] == "death") {
      ++deaths;
      EXPECT_TRUE(run.contains("cause") && !run["cause"].get<std::string>().empty());
    }
  }
  int counted = 0;
  for (const auto& [cause, count] : report["deaths"].items()) counted += count.get<int>();
  EXPECT_EQ(counted, deaths) << "the deaths by cause do not add up to the runs that died";
  return report;
}

TEST(Autoplay, GreedyBotPlaysThreeCleanRunsAndDescends) {
  // Seeds 4, 5 and 6: three new players' runs that the greedy bot takes deep.
  const nlohmann::json report = ExpectCleanAutoplay("greedy", "4", 3);
  ASSERT_TRUE(report.contains("runs"));
  for (const nlohmann::json& run : report["runs"])
    EXPECT_GE(run["levels_reached"].get<int>(), 3)
        << "a run did not get through three levels: " << run.dump();
}

// Routines end with what started them: over many runs played on in one game (through the bot's
// restarts) the live ones stay where the first run left them.
TEST(Autoplay, LiveRoutinesStayFlatOverManyRuns) {
  const nlohmann::json report = ExpectCleanAutoplay("random", "2", 0, {"--frames", "30000"});
  ASSERT_TRUE(report.contains("runs"));
  const auto& runs = report["runs"];
  ASSERT_GE(runs.size(), 4u);
  // Only the game's first run can be played again by a seed: the later ones followed it.
  EXPECT_EQ(runs[0]["seed"], 2);
  for (size_t i = 1; i < runs.size(); ++i) EXPECT_FALSE(runs[i].contains("seed")) << runs[i].dump();
  const int first = runs[1]["live_routines"].get<int>();
  for (const nlohmann::json& run : runs) EXPECT_LE(run["live_routines"].get<int>(), first + 8) << run.dump();
}

// Counted runs are games of their own: each run's reported seed plays it again alone, to the same
// figures, whatever runs came before it in the session.
TEST(Autoplay, EachCountedRunPlaysAgainAloneFromItsSeed) {
  const nlohmann::json session = ExpectCleanAutoplay("greedy", "2", 3);
  ASSERT_EQ(session["runs"].size(), 3u);
  for (size_t k = 1; k < 3; ++k) {
    const nlohmann::json& run = session["runs"][k];
    ASSERT_EQ(run["seed"], 2 + int(k)) << run.dump();
    const nlohmann::json alone = ExpectCleanAutoplay("greedy", std::to_string(run["seed"].get<int>()), 1);
    ASSERT_EQ(alone["runs"].size(), 1u);
    EXPECT_EQ(alone["runs"][0], run) << "run " << k << " of the session differs from its seed alone";
  }
  EXPECT_NE(session["runs"][1], session["runs"][2]) << "two seeds played the same run";
}

TEST(Autoplay, RandomBotPlaysCleanRunsWithTwoSeeds) {
  for (const char* seed : {"3", "11"}) {
    SCOPED_TRACE(seed);
    // The random player can wander for minutes of play: the frame cap keeps the run it is in.
    ExpectCleanAutoplay("random", seed, 1, {"--frames", "4000"});
  }
}

// On the way down: the heroine breaking through a room with coins and a treasure cube.
TEST(Autoplay, ScreenshotShowsTheHeroineMidDescent) {
  const Picture pic = AutoplayShot("1", kDescentFrame, "descent.png");
  ASSERT_GT(pic.width, 0);
  EXPECT_GT(Share(pic, Dress, -1, 12), 0.0001) << "the heroine is not in view";
  EXPECT_GT(Share(pic, Firefly, FireflyEntry, 16), 0.00005) << "no coins in view";
  // One treasure cube in view covers about 0.00046 of the picture.
  EXPECT_GT(Share(pic, Gold, GoldEntry, 16), 0.0003) << "no treasure cubes in view";
}

TEST(Autoplay, ScreenshotShowsEnemiesInView) {
  const Picture pic = AutoplayShot(kEnemySeed, kEnemyFrame, "enemies.png");
  ASSERT_GT(pic.width, 0);
  EXPECT_GT(Share(pic, Dress, -1, 12), 0.0001) << "the heroine is not in view";
  EXPECT_GT(Share(pic, Pig, PigEntry, 10), 0.0005) << "no warrior pig in view";
}

}  // namespace
}  // namespace quarn::test
