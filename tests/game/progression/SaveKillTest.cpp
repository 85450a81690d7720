// A saving process killed at random moments must always leave a complete document behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "engine/base/Log.hpp"
#include "engine/platform/FilePrefs.hpp"
#include "engine/platform/JsonText.hpp"
#include "game/progression/SaveGame.hpp"
#include "tests/helpers/ChildProcess.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace {

// The test names this variable when it starts the child and the child reads it back, so both sides
// must use this one constant.
constexpr const char* DirVariable = "QUARN_SAVE_KILL_DIR";

// Each save's payload is derived from its counter, so a torn document cannot pass for a whole one.
std::string PayloadFor(int counter) {
  // Multiplication and remainder bind equally, from left to right, so the length is 500 +
  // ((counter * 37) % 4000), between 500 and 4499. Counter 1 gives 537 times 'b'; counter 109
  // gives 4033 % 4000 = 33, so 533 times 'f'. Neighbouring saves thus differ in both length and
  // letter.
  return std::string(static_cast<size_t>(500 + counter * 37 % 4000), static_cast<char>('a' + counter % 26));
}

}  // namespace

// Child mode only: started by the test below through the test binary itself.
TEST(SaveKillChild, DISABLED_SavesInALoop) {
  const char* dir = std::getenv(DirVariable);
  ASSERT_NE(dir, nullptr);
  eng::FilePrefs prefs(dir);
  eng::SystemWallClock clock;
  quarn::SaveGame::Bind(prefs, clock);
  quarn::SaveGame& save = quarn::SaveGame::Instance();
  for (int round = 0;; ++round) {
    // Counting on from the stored value makes the counter grow across children, which the parent's
    // comparison with lastCounter depends on.
    int counter = save.GetInt("Counter", 0) + 1;
    save.SetInt("Counter", counter);
    save.SetString("Payload", PayloadFor(counter));
    save.Save(false);
    // Written only after the first Save has returned, so the parent does not kill a child that has
    // yet to save.
    if (round == 0) quarn::test::SaveTempDir::WriteFile(std::filesystem::path(dir) / "started", "1");
  }
}

TEST(SaveKill, KilledSaverAlwaysLeavesACompleteDocument) {
  quarn::test::SaveTempDir dir;
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayMicros(0, 15000);
  const std::string self = quarn::test::ChildProcess::SelfPath();
  const auto marker = dir / "started";
  int lastCounter = 0;
  for (int kill = 0; kill < 200; ++kill) {
    // A marker left by the previous child would end the wait below at once.
    std::filesystem::remove(marker);
    // The filter alone would not run the child test, because GoogleTest skips names that begin
    // with DISABLED_ unless told otherwise.
    quarn::test::ChildProcess child(
        self, {"--gtest_filter=SaveKillChild.DISABLED_SavesInALoop", "--gtest_also_run_disabled_tests"},
        {std::string(DirVariable) + "=" + dir.Path().string()});
    ASSERT_TRUE(child.Started());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_TRUE(std::filesystem::exists(marker)) << "child never saved";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    child.Kill();

    // The log has to exist before the prefs open, so that complaints about a damaged file are
    // counted.
    eng::TestLog log;
    eng::FilePrefs prefs(dir.Path());
    ASSERT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0) << "kill " << kill;
    auto doc = eng::JsonText::Parse(prefs.GetString(quarn::SaveGame::DocumentKey));
    ASSERT_TRUE(doc && doc->IsObject()) << "kill " << kill;
    const eng::JsonNode* counter = doc->Find("Counter");
    const eng::JsonNode* payload = doc->Find("Payload");
    ASSERT_TRUE(counter && payload && doc->Find("PlayTime")) << "kill " << kill;
    int value = std::stoi(counter->Text());
    EXPECT_EQ(payload->Text(), PayloadFor(value)) << "kill " << kill;
    EXPECT_GE(value, lastCounter) << "kill " << kill;  // old or new, never older
    lastCounter = value;
  }
}
