#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/QuarnProcess.hpp"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped content to break on purpose.
std::string CopyContent(const TempDir& dir) {
  const std::string to = dir.File("content");
  fs::copy(std::string(QUARN_SOURCE_DIR) + "/content", to, fs::copy_options::recursive);
  return to;
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

nlohmann::json SavedDocument(const std::string& saveDir) {
  std::ifstream in(saveDir + "/prefs.json");
  const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
  if (!prefs.is_object() || !prefs.contains("savegame") || !prefs["savegame"].is_string()) return {};
  return nlohmann::json::parse(prefs["savegame"].get<std::string>(), nullptr, false);
}

// Every way the game can be started where it cannot work ends before the first frame with exit 1
// and a line that says why.
TEST(QuarnRobustness, AGameThatCannotWorkRefusesToStartWithTheReason) {
  TempDir dir;
  const std::string content = CopyContent(dir);
  const std::string broken = dir.File("broken");
  fs::copy(content, broken, fs::copy_options::recursive);
  Write(broken + "/world/world.json", "{ \"LevelDefs\": ");
  const std::string noMain = dir.File("nomain");
  fs::copy(content, noMain, fs::copy_options::recursive);
  fs::remove(noMain + "/scenes/Main.scene.json");
  const std::string brokenCube = dir.File("brokencube");
  fs::copy(content, brokenCube, fs::copy_options::recursive);
  Write(brokenCube + "/templates/Cube.json", "{ broken");
  fs::create_directories(dir.File("empty"));
  Write(dir.File("file"), "not a folder");
  fs::create_directories(dir.File("recording-folder"));

  struct Case {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"--content", dir.File("empty")}, "cannot be used"},
      {{"--content", broken}, "world/world.json"},
      {{"--content", noMain}, "scenes/Main.scene.json"},
      {{"--content", brokenCube}, "templates/Cube.json"},
      {{"--content", dir.File("file")}, "is not a folder"},
      {{"--content", dir.File("absent")}, "does not exist"},
      {{"--save-dir", dir.File("file") + "/save"}, "cannot be made"},
      {{"--save-dir", "/proc"}, "cannot be written"},  // a folder no one may write in, root included
      {{"--replay", dir.File("recording-folder")}, "is a folder"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--headless"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (c.args.front() != "--replay") args.insert(args.end(), {"--frames", "30"});
    const ProcessResult r = RunQuarn(args);
    EXPECT_EQ(r.exitCode, 1) << c.reason << "\n" << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    // The problem is said once, not once per frame.
    EXPECT_LT(r.err.size(), 4000u) << r.err;
  }
  const ProcessResult validate = RunQuarn({"--validate-content", "--content", dir.File("file")});
  EXPECT_EQ(validate.exitCode, 1);
  EXPECT_NE(validate.err.find("is not a folder"), std::string::npos) << validate.err;
  const ProcessResult noRun = RunQuarn({"--headless", "--autoplay", "--frames", "20"});
  EXPECT_EQ(noRun.exitCode, 1);
  EXPECT_NE(noRun.err.find("autoplay started no run"), std::string::npos) << noRun.err;
}

// However a session ends, the game saves on the way out: a new start resumes the run at its level
// with its coins.
TEST(QuarnRobustness, ASessionEndedMidRunLeavesASaveThatResumesThere) {
  TempDir dir;
  const std::string save = dir.File("save");
  ASSERT_EQ(
      RunQuarn({"--headless", "--autoplay", "--seed", "1", "--frames", "3000", "--save-dir", save}).exitCode,
      0);
  const nlohmann::json first = SavedDocument(save);
  ASSERT_TRUE(first.is_object()) << "nothing was saved at the frame limit";
  const int level = std::stoi(first.value("WorldLevel", "1"));
  const int coins = std::stoi(first.value("DiggerCoins", "0"));
  ASSERT_GE(level, 2);
  ASSERT_GT(coins, 0);

  // A window closed by the system (SIGTERM reaches SDL as its quit event) saves too: its play time is
  // added to the stored one.
  const float playTime = std::stof(first.value("PlayTime", "0"));
  const ProcessResult window = RunQuarn({"--save-dir", save}, {{"SDL_VIDEODRIVER", "dummy"}}, 8.0);
  EXPECT_EQ(window.exitCode, 0) << window.err;
  const nlohmann::json closed = SavedDocument(save);
  ASSERT_TRUE(closed.is_object());
  EXPECT_GT(std::stof(closed.value("PlayTime", "0")), playTime + 0.5f);
  EXPECT_EQ(closed.value("WorldLevel", ""), std::to_string(level));

  const ProcessResult resumed = RunQuarn({"--headless", "--autoplay", "--runs", "1", "--frames", "120",
                                          "--save-dir", save, "--report", dir.File("r.json")});
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
  std::ifstream in(dir.File("r.json"));
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_EQ(report["runs"].size(), 1u);
  EXPECT_EQ(report["runs"][0]["start_level"], level);
  EXPECT_GE(report["runs"][0]["coins"].get<int>(), coins);
}

// A save from a longer tower (or a damaged one) names a level past the end: a fresh run at level 1
// with one warning, and the save is mended so the next start meets it no more.
TEST(QuarnRobustness, ASavedLevelPastTheTowersEndStartsAFreshRunAndIsRepaired) {
  TempDir dir;
  const std::string save = dir.File("save");
  fs::create_directories(save);
  Write(save + "/prefs.json",
        R"({"savegame": "{\"WorldLevel\":\"999\", \"DiggerCoins\":\"40\", \"TutorialComplete\":\"1\"}"})");
  const ProcessResult r = RunQuarn({"--headless", "--autoplay", "--runs", "1", "--frames", "600",
                                    "--save-dir", save, "--report", dir.File("r.json")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(dir.File("r.json"));
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_EQ(report["runs"].size(), 1u) << "no run started";
  EXPECT_EQ(report["runs"][0]["start_level"], 1);
  size_t warnings = 0;
  for (size_t at = r.err.find("Saved level 999"); at != std::string::npos;
       at = r.err.find("Saved level 999", at + 1))
    ++warnings;
  EXPECT_EQ(warnings, 1u) << r.err;
  const ProcessResult again = RunQuarn({"--headless", "--frames", "120", "--save-dir", save});
  EXPECT_EQ(again.err.find("Saved level"), std::string::npos) << again.err;
}

}  // namespace
}  // namespace quarn::test
