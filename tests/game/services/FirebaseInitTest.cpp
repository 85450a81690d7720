/*
 * Checks the services behind remote values, event logging and crash reports through the files they
 * read and write in a temporary folder. The fixture's arguments decide whether the services start
 * and whether consent is given; without a start calls are refused with an error in the log, and
 * without consent the events and crash files are not created. The last test covers the queue that
 * carries work from other threads to the main thread, one job a frame.
 */
#include "game/services/FirebaseInit.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/services/AnalyticsLog.hpp"
#include "engine/services/CrashLogFile.hpp"
#include "engine/services/RemoteConfigFile.hpp"
#include "game/services/MainThreadRunner.hpp"
#include "game/services/QuarnAnalytics.hpp"
#include "tests/game/services/ServicesFixture.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace quarn::test {
namespace {

// Parses each line on its own, so a record broken over two lines does not pass as one.
std::vector<eng::Json> Lines(const std::filesystem::path& file) {
  std::istringstream in(SaveTempDir::ReadFile(file));
  std::vector<eng::Json> out;
  for (std::string line; std::getline(in, line);) out.push_back(eng::Json::parse(line));
  return out;
}

TEST(RemoteConfigFile, PresentAbsentOrBrokenTheValuesInForceAreCheckedAndDefaultsFillTheRest) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    int64_t frequency;
    bool shop;
    double minutes;  // 0: the key plays no part
    const char* log;
  };
  // Without a usable value the frequency is 5 and the shop is enabled, so the numbers show which
  // members were taken. In the third case a string, a 0 for a boolean, a key with a space and a
  // fraction for a whole number are dropped one by one, while 1.5 is kept. A file that is cut off
  // or, at over 70000 bytes, too large is dropped whole: its false for the shop does not count.
  const Case cases[] = {
      {"absent", std::nullopt, 5, true, 0,
       "Remote data loaded and ready (last fetch time 06/01/2026 12:00:00)."},
      {"present",
       R"({"interstitials_frequency": 3, "shop_enabled": false, "interstitials_frequency_in_minutes": 2.5,
           "starter_pack_duration_in_hours_3": 24})",
       3, false, 2.5, "Fetch completed successfully!"},
      {"bad members are skipped",
       R"({"interstitials_frequency": "three", "shop_enabled": 0, "Bad Key": 1, "interstitials_minimum": 2.5,
           "interstitials_frequency_in_minutes": 1.5})",
       5, true, 1.5, "Remote config value ignored: interstitials_frequency"},
      {"broken", "{\"shop_enabled\": false,", 5, true, 0,
       "Remote config file remote-config.json unusable (not a JSON object), defaults kept"},
      {"too large", "{\"shop_enabled\": false, \"x\": \"" + std::string(70000, 'a') + "\"}", 5, true, 0,
       "Remote config file remote-config.json unusable (larger than 65536 bytes), defaults kept"},
  };
  for (const Case& c : cases) {
    SaveTempDir dir;
    if (c.file) SaveTempDir::WriteFile(dir / eng::RemoteConfigFile::FileName, *c.file);
    // Created before the services, because the messages looked for are written while they start.
    eng::TestLog log;
    ServicesFixture s(dir.Path());
    FirebaseInit& remote = *s.remote;
    // An absent or unusable file does not keep the services from getting ready. Fatal, since the
    // getters below refuse to answer before that.
    ASSERT_TRUE(remote.ReadyToUse()) << c.name;
    EXPECT_TRUE(log.Contains(c.log)) << c.name;
    EXPECT_EQ(remote.GetLongValue("interstitials_frequency"), c.frequency) << c.name;
    EXPECT_EQ(remote.GetBoolValue("shop_enabled"), c.shop) << c.name;
    // The same in every case: the file either leaves this key out, offers 2.5, which is no whole
    // number, or is dropped.
    EXPECT_EQ(remote.GetLongValue("interstitials_minimum"), 15) << c.name;
    // This key has no default, so without a value in the file HasKey is false and the getter gives
    // 0. That is why 0 can mean "absent" in the table.
    EXPECT_EQ(remote.HasKey("interstitials_frequency_in_minutes"), c.minutes > 0) << c.name;
    EXPECT_EQ(remote.GetDoubleValue("interstitials_frequency_in_minutes"), c.minutes) << c.name;
    if (std::string(c.name) == "present") {
      EXPECT_EQ(remote.GetLongValue("starter_pack_duration_in_hours_3"), 24);
    }
    // A file that cannot be parsed is also reported as a failed fetch, besides the message about
    // the file itself.
    if (std::string(c.name) == "broken") {
      EXPECT_TRUE(log.Contains("Fetch encountered an error."));
      EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
    }
  }
}

TEST(FirebaseInitStart, GettersEventsAndReportsAreRefusedUntilTheServicesStart) {
  SaveTempDir dir;
  // Consent is given but the services are not started, so the refusals below cannot be due to
  // missing consent.
  ServicesFixture s(
      dir.Path(), [](eng::Engine& e) { ServicesFixture::Consent(e, true); }, false);
  eng::TestLog log;
  EXPECT_FALSE(s.remote->GetBoolValue("shop_enabled")) << "not the default true: refused";
  EXPECT_FALSE(s.remote->HasKey("interstitials_enabled"));
  QuarnAnalytics::RegisterShopOpenEvent();
  s.remote->LogException("boom");
  // A refusal names the key, event or report it concerns, which is how the three are told apart in
  // the log.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Firebase is not ready shop_enabled"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Firebase is not ready shop_open"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Firebase is not ready boom"));
  EXPECT_FALSE(std::filesystem::exists(dir / eng::AnalyticsLog::FileName));
}

TEST(AnalyticsEvents, EachEventIsOneJsonLineInTheEventsLogOnlyWithConsent) {
  for (bool consent : {true, false}) {
    SaveTempDir dir;
    ServicesFixture s(dir.Path(), [consent](eng::Engine& e) { ServicesFixture::Consent(e, consent); });
    QuarnAnalytics::RegisterEarnVirtualCurrencyEvent("hard_currency", 0);  // nothing for nothing
    QuarnAnalytics::RegisterEarnVirtualCurrencyEvent("hard_currency", 150);
    QuarnAnalytics::RegisterSpendVirtualCurrencyEvent("PowerupArmor", "hard_currency", 10);
    QuarnAnalytics::RegisterAchievementUnlockEvent("FirstDragon");
    QuarnAnalytics::RegisterShopOpenEvent();
    QuarnAnalytics::RegisterShopCloseEvent();
    QuarnAnalytics::RegisterActivatePowerupEvent("Armor");
    QuarnAnalytics::RegisterWatchAdSaveMe();
    QuarnAnalytics::RegisterWatchAdMoreFireflies();
    QuarnAnalytics::RegisterWatchAdTryCharacter();
    QuarnAnalytics::RegisterWatchAdFortuneWheel();
    const auto file = dir / eng::AnalyticsLog::FileName;
    if (!consent) {
      EXPECT_FALSE(std::filesystem::exists(file)) << "no consent, no collection";
      continue;
    }
    const std::vector<eng::Json> lines = Lines(file);
    std::vector<std::string> names;
    for (const eng::Json& l : lines) names.push_back(l["event"]);
    // Eleven calls give ten lines, because earning 0 is not recorded. Comparing the whole list
    // checks the order as well.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "earn_virtual_currency", "spend_virtual_currency", "unlock_achievement_FirstDragon",
                         "shop_open", "shop_close", "activate_powerup_Armor", "watch_ad_save_me",
                         "watch_ad_more_fireflies", "watch_ad_try_character", "watch_ad_fortune_wheel"}));
    EXPECT_EQ(lines[0]["params"],
              eng::Json::parse(R"({"virtual_currency_name": "hard_currency", "value": 150})"));
    EXPECT_EQ(lines[1]["params"]["item_name"], "PowerupArmor");
    // An event without parameters still carries an empty object, so a reader of the log can rely
    // on the member being there.
    EXPECT_EQ(lines[3]["params"], eng::Json::object());
    // The fixture's clock starts at a fixed moment, so the time can be compared as exact text.
    EXPECT_EQ(lines[0]["time"], "06/01/2026 12:00:00");
  }
}

TEST(AnalyticsEvents, TheLogRotatesAtOneMegabyteAndHostileTextCannotBreakALine) {
  SaveTempDir dir;
  ServicesFixture s(dir.Path(), [](eng::Engine& e) { ServicesFixture::Consent(e, true); });
  // Written raw, this would close the string and the object and begin a second record on a new
  // line. The 400 letters also make it longer than the limit for a text, so the cut is tested
  // along with the escaping.
  const std::string hostile = "\"}\n{\"event\": \"forged\"" + std::string(400, 'x');
  for (int i = 0; i < 5000; ++i) s.remote->LogEvent("shop_open", "item_name", hostile);
  // An event name with a space and a line break must be refused. If it were written, the loop
  // below would find a line that is not "shop_open".
  s.remote->LogEvent("bad name\n", "item_name", "x");
  const auto file = dir / eng::AnalyticsLog::FileName;
  EXPECT_LE(std::filesystem::file_size(file), eng::AnalyticsLog::MaxFileBytes);
  ASSERT_TRUE(std::filesystem::exists(file.string() + ".1"));
  // The full log is moved to the name ending in ".1". More than nine tenths of the limit in it
  // shows that the switch came close to the limit and not early.
  EXPECT_GT(std::filesystem::file_size(file.string() + ".1"), eng::AnalyticsLog::MaxFileBytes * 9 / 10);
  for (const eng::Json& line : Lines(file)) {
    EXPECT_EQ(line["event"], "shop_open");
    // Exactly the limit: the text was cut, and reading it back gives the length before escaping.
    EXPECT_EQ(line["params"]["item_name"].get<std::string>().size(), eng::AnalyticsLog::MaxTextLength);
  }
}

TEST(CrashLog, UnhandledErrorsAndReportsAreWrittenWithTheLatestLogLinesOnlyWithConsent) {
  for (bool consent : {true, false}) {
    SaveTempDir dir;
    ServicesFixture s(dir.Path(), [consent](eng::Engine& e) { ServicesFixture::Consent(e, consent); });
    // Logged before the reports, so that it is among the latest lines they carry along.
    eng::Log::Warning("the tower shook");
    // The two reports take different ways in, the engine's handler for unhandled errors and the
    // service's own call, and the file marks them "Unhandled" and "Exception". The null means that
    // no exception object comes with the message.
    s.engine.ReportUnhandled("a routine threw", nullptr);
    s.remote->LogException("a save could not be read");
    const auto file = dir / eng::CrashLogFile::FileName;
    if (!consent) {
      EXPECT_FALSE(std::filesystem::exists(file));
      continue;
    }
    const std::string text = SaveTempDir::ReadFile(file);
    EXPECT_NE(text.find("Unhandled: a routine threw"), std::string::npos) << text;
    EXPECT_NE(text.find("Exception: a save could not be read"), std::string::npos) << text;
    EXPECT_NE(text.find("  Warning the tower shook"), std::string::npos) << text;
  }
}

TEST(MainThreadRunner, RunsOneJobPerFrameInOrderOnTheMainThreadFromAnyThread) {
  eng::Engine engine;
  RegisterGameTypes(engine);
  MainThreadRunner& runner = MainThreadRunner::Initialize();
  // A repeated call returns the existing runner, so code that needs it may call Initialize without
  // asking whether it exists.
  EXPECT_EQ(&MainThreadRunner::Initialize(), &runner) << "one runner";
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  runner.RunJobOnMainThread([&] { ran.push_back(1); });
  runner.RunJobOnMainThread([&] { ran.push_back(2); });
  // The returned callable does not run the job where it is called but queues it, so the worker
  // below only adds the third entry.
  MainThreadRunner::Job fromWorker = runner.CreateMainThreadRunner([&] {
    ran.push_back(3);
    threads.push_back(std::this_thread::get_id());
  });
  std::thread worker(fromWorker);
  // Joining before the first frame fixes the order: job 3 is in the queue behind 1 and 2 before
  // anything runs.
  worker.join();
  engine.RunFrame();
  EXPECT_EQ(ran, (std::vector<int>{1}));
  engine.RunFrame();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  engine.RunFrame();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  // The id noted inside the job is that of the thread running the frames, not the worker's.
  EXPECT_EQ(threads, (std::vector<std::thread::id>{std::this_thread::get_id()}));
  // The frame after Destroy lets the removal take effect before the callable, which outlives the
  // runner, is used once more.
  engine.Destroy(runner.Owner());
  engine.RunFrame();
  fromWorker();  // the runner is gone: the job is dropped, nothing breaks
}

}  // namespace
}  // namespace quarn::test
