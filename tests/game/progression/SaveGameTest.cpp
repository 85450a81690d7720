/*
 * Pins down how SaveGame reads, changes and stores the player's progress as one JSON document
 * under a preferences key. Setters change the document in memory, Save writes it and hands it to
 * the cloud callback, and a relaunch over the same preferences shows what really survived. Further
 * tests plant damaged documents, dates and store files and check three things: the value the game
 * falls back to, the copy kept aside, and that the trouble is logged once. SaveGame is a singleton
 * bound to a store and a clock, so it has to be reset before either of them goes away.
 */
#include "game/progression/SaveGame.hpp"

#include <gtest/gtest.h>

#include <regex>

#include "engine/base/Log.hpp"
#include "engine/platform/FilePrefs.hpp"
#include "engine/platform/MemoryPrefs.hpp"
#include "tests/helpers/SaveTempDir.hpp"
#include "tests/helpers/SaveTestClock.hpp"

using eng::DateTime;
using eng::LogLevel;
using eng::TimeSpan;
using quarn::SaveGame;
using quarn::test::SaveTempDir;
using quarn::test::SaveTestClock;

namespace {

// Each test gets its own empty preferences and clock. TearDown resets the singleton while both
// still exist, so it never outlives what it is bound to.
class SaveGameTest : public testing::Test {
 protected:
  void SetUp() override { Relaunch(); }
  void TearDown() override { SaveGame::Reset(); }

  // What a new launch sees: the same preferences, nothing else.
  SaveGame& Relaunch() {
    // Drops the instance together with its unsaved changes; only what reached prefs comes back
    // after Bind.
    SaveGame::Reset();
    SaveGame::Bind(prefs, clock);
    // The default character is not part of the document, so it is given again at each launch.
    SaveGame::Instance().SetDefaultCharacter("Hero");
    return SaveGame::Instance();
  }
  SaveGame& Save() { return SaveGame::Instance(); }
  // The raw document text, bypassing SaveGame, so tests can tell what was written from what is
  // only in memory.
  std::string Stored() const { return prefs.GetString(SaveGame::DocumentKey); }

  eng::MemoryPrefs prefs;
  SaveTestClock clock;
};

}  // namespace

TEST_F(SaveGameTest, FirstLaunchReadsEveryDefault) {
  SaveGame& s = Save();
  EXPECT_EQ(s.WorldLevel(), 1);
  EXPECT_EQ(s.MissionLevel(), 1);
  EXPECT_TRUE(s.Music());
  EXPECT_TRUE(s.SFX());
  EXPECT_EQ(s.CurrentCharacter(), "Hero");
  EXPECT_EQ(s.PreviousCharacter(), "Hero");
  EXPECT_TRUE(s.CharacterOwned(s.CurrentCharacter()));
  EXPECT_FALSE(s.CharacterOwned("Other"));
  EXPECT_EQ(s.CurrentTower(), "Default");
  // The unset dates lean two ways: Max lies after every clock time, so that moment never arrives,
  // while Min has already passed.
  EXPECT_EQ(s.NextGiftTime(), DateTime::Max());
  EXPECT_EQ(s.NextRateUsTime(), DateTime::Max());
  EXPECT_EQ(s.NextLuckyTime(), DateTime::Min());
  EXPECT_EQ(s.NextTryCharacterAt(), DateTime::Min());
  EXPECT_EQ(s.HardCurrency(), 0);
  EXPECT_EQ(s.SaveMeCoins(), 0);
  EXPECT_EQ(s.CompletedMissions(), (std::array<bool, 3>{false, false, false}));
  // Mission indexes start at 0, so 2 is the third and last mission.
  EXPECT_EQ(s.MissionProgress(2), 0);
  EXPECT_FALSE(s.ItemActive("Chicken"));
  EXPECT_FALSE(s.HasAchieved("FirstBlood"));
  EXPECT_EQ(s.CurrentOffer1ProductId(), "");
  EXPECT_EQ(s.PlayTime(), 0.f);
  // Reading never writes.
  EXPECT_FALSE(prefs.HasKey(SaveGame::DocumentKey));
}

TEST_F(SaveGameTest, StarterPackStartReadsNowUntilStored) {
  DateTime first = clock.Now();
  EXPECT_EQ(Save().StarterPackStartedAt(), first);
  clock.Advance(TimeSpan::FromHours(5));
  // While nothing is stored the answer follows the clock, five hours later here. Once stored, it
  // stays at the stored moment however far the clock moves.
  EXPECT_EQ(Save().StarterPackStartedAt(), clock.Now());
  Save().SetStarterPackStartedAt(first);
  clock.Advance(TimeSpan::FromHours(5));
  EXPECT_EQ(Save().StarterPackStartedAt(), first);
}

TEST_F(SaveGameTest, SaveWritesTheExactDocumentAndHandsItToTheCloud) {
  std::vector<std::tuple<std::string, double, bool>> uploads;
  // The callback gets the document text, the play time and the force flag given to Save.
  Save().SetCloudUpload([&](const std::string& doc, TimeSpan t, bool force) {
    uploads.emplace_back(doc, t.TotalSeconds(), force);
  });
  Save().SetHardCurrency(5);
  Save().SetString("Name", "a\"b\\c\td");
  Save().SetMusic(false);
  // Setting a key again replaces its value in place: HardCurrency stays first in the document, now
  // with 7.
  Save().SetHardCurrency(7);
  Save().AddFrameTime(1.25f);
  Save().Save(false);
  // Values are written as text, with false as "0". The tab in Name comes out as the two characters
  // \t, and PlayTime is appended by the save.
  const char* expected = R"({"HardCurrency":"7", "Name":"a\"b\\c\td", "Music":"0", "PlayTime":"1.25"})";
  EXPECT_EQ(Stored(), expected);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(std::get<0>(uploads[0]), expected);
  EXPECT_DOUBLE_EQ(std::get<1>(uploads[0]), 1.25);
  EXPECT_FALSE(std::get<2>(uploads[0]));
}

TEST_F(SaveGameTest, ChangesWithoutASaveAreLostAtTheNextLaunch) {
  Save().SetHardCurrency(3);
  Save().Save(false);
  Save().SetHardCurrency(9);
  // The 9 was never saved, so the relaunch finds the 3.
  EXPECT_EQ(Relaunch().HardCurrency(), 3);
}

TEST_F(SaveGameTest, PowerUpStockConvertsTripleBombsAndMayGoNegative) {
  Save().IncreasePowerUpCount("BombX3", 2);
  // Each triple bomb becomes three single ones, so adding 2 gives 6 and the BombX3 stock itself
  // stays at 0.
  EXPECT_EQ(Save().GetPowerUpCount("BombX1"), 6);
  EXPECT_EQ(Save().GetPowerUpCount("BombX3"), 0);
  EXPECT_EQ(Relaunch().GetPowerUpCount("BombX1"), 6);  // saved at once
  Save().IncreasePowerUpCount("Armor", 1);
  Save().DecreasePowerUpCount("Armor", 3);
  Save().DecreasePowerUpCount("BombX3", 1);  // no conversion on the way down
  // 1 - 3 = -2: the stock is not clamped at zero. No Save was called, so the relaunch also shows
  // that a decrease is stored at once.
  EXPECT_EQ(Relaunch().GetPowerUpCount("Armor"), -2);
  EXPECT_EQ(Save().GetPowerUpCount("BombX3"), -1);
  EXPECT_EQ(Stored().find("\"BombX3\":\"-1\"") != std::string::npos, true);
}

TEST_F(SaveGameTest, StoredTextsReadAsNumbersAndBooleans) {
  // Mixes quoted values with bare JSON numbers and a bare true, since the getters have to cope
  // with both.
  prefs.SetString(SaveGame::DocumentKey,
                  R"({ "b2": "2", "bneg": -1, "b0": "0", "bad": "abc", "btrue": true, "f": 2.5, "fbad": "x",
                       "Music": "7", "WorldLevel": " 12 ", "HardCurrency": "1.5" })");
  SaveGame& s = Relaunch();
  struct Case {
    const char* key;
    bool value;
  } bools[] = {{"b2", true},   {"bneg", true},   {"b0", false},
               {"bad", false}, {"btrue", false}, {"missing", true}};
  for (auto& c : bools) EXPECT_EQ(s.GetBool(c.key, true), c.value) << c.key;
  EXPECT_TRUE(s.Music());
  // Blanks around a number are tolerated.
  EXPECT_EQ(s.WorldLevel(), 12);
  EXPECT_EQ(s.HardCurrency(), 0);  // present but not an integer: 0, not the default
  // A present but unreadable number gives 0; the default 5 is for absent keys only. The float
  // below follows the same rule.
  EXPECT_EQ(s.GetInt("bad", 5), 0);
  EXPECT_FLOAT_EQ(s.GetFloat("f", 9), 2.5f);
  EXPECT_EQ(s.GetFloat("fbad", 9), 0.f);
}

TEST_F(SaveGameTest, UserIdIsGeneratedOnceAndKeptAcrossLaunches) {
  std::string id = Save().UserId();
  EXPECT_TRUE(
      std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
      << id;
  // The first read creates the id and later reads repeat it. It reaches the next launch only
  // because of the Save that follows.
  EXPECT_EQ(Save().UserId(), id);
  Save().Save(false);
  EXPECT_EQ(Relaunch().UserId(), id);
  prefs.SetString(SaveGame::DocumentKey, R"({"userId":""})");
  // An empty stored id counts as none. The source has to be set before the first UserId call,
  // which is the one that generates.
  Relaunch().SetIdSource([] { return eng::Guid::FromRandomBits(1, 2); });
  // The bits 1 and 2 end the third and last groups; the leading 4 and 8 of the third and fourth
  // groups are the GUID's version and variant marks.
  EXPECT_EQ(Save().UserId(), "00000000-0000-4001-8000-000000000002");
}

TEST_F(SaveGameTest, PlayTimeCountsOnlyUnpausedFramesAndFoldsIntoTheSave) {
  Save().AddFrameTime(0.5f);
  Save().AddFrameTime(0.f);  // paused: the scaled delta is zero
  Save().AddFrameTime(0.f);
  Save().AddFrameTime(0.25f);
  EXPECT_FLOAT_EQ(Save().PlayTime(), 0.75f);
  Save().Save(false);
  // Saving moves the pending seconds into the document, and they must not be counted twice: 0.5 +
  // 0.25 is still 0.75. One more second then makes 1.75.
  EXPECT_FLOAT_EQ(Save().PlayTime(), 0.75f);
  Save().AddFrameTime(1.f);
  Save().Save(false);
  EXPECT_FLOAT_EQ(Relaunch().PlayTime(), 1.75f);
  EXPECT_NE(Stored().find("\"PlayTime\":\"1.75\""), std::string::npos);
}

TEST_F(SaveGameTest, LargestDateReadsBackCutToWholeSeconds) {
  Save().SetNextGiftTime(DateTime::Max());
  Save().Save(false);
  DateTime back = Relaunch().NextGiftTime();
  // The stored text has no fraction of a second, so the value read back is slightly below Max. A
  // comparison with Max() therefore no longer recognises it as the unset default.
  EXPECT_NE(back, DateTime::Max());
  EXPECT_EQ(back.ToInvariantString(), "12/31/9999 23:59:59");
  EXPECT_NE(Stored().find("\"NextGiftTime\":\"12/31/9999 23:59:59\""), std::string::npos);
}

TEST_F(SaveGameTest, ClearLeavesOnlyTheUnsavedPlayTime) {
  std::vector<bool> forces;
  // BypassAds is a preferences key of its own, outside the document; clearing must remove it too.
  prefs.SetInt("BypassAds", 1);
  Save().SetHardCurrency(50);
  Save().SetCharacterOwned("Other", true);
  Save().SetNextGiftTime(clock.Now());
  Save().AddFrameTime(3.f);
  Save().Save(false);
  Save().AddFrameTime(2.f);
  // Set after the first save, so forces records only the upload made by the clearing.
  Save().SetCloudUpload([&](const std::string&, TimeSpan, bool force) { forces.push_back(force); });
  SaveGame::ClearSaveGame();
  // Of the 5 seconds played, the 3 already saved go with the old document and the 2 still pending
  // begin the new one.
  EXPECT_EQ(Stored(), R"({"PlayTime":"2"})");
  EXPECT_FALSE(prefs.HasKey("BypassAds"));
  EXPECT_FALSE(prefs.HasKey(SaveGame::BackupKey));  // the old progress is not kept as a backup
  EXPECT_EQ(forces, std::vector<bool>{true});
  SaveGame& s = Relaunch();
  EXPECT_EQ(s.HardCurrency(), 0);
  EXPECT_FALSE(s.CharacterOwned("Other"));
  EXPECT_EQ(s.NextGiftTime(), DateTime::Max());
  EXPECT_FLOAT_EQ(s.PlayTime(), 2.f);
}

TEST_F(SaveGameTest, CloudCopyIsAdoptedOnlyWithStrictlyMorePlayTime) {
  Save().AddFrameTime(10.f);
  Save().SetHardCurrency(1);
  Save().Save(false);
  eng::TestLog log;
  // Local play time is 10 seconds. An equal 10, a missing or unreadable play time and texts that
  // are no document must all be refused. The 500 seconds passed alongside do not tip the decision.
  for (const char* cloud : {R"({"PlayTime":"10", "HardCurrency":"99"})", R"({"HardCurrency":"99"})",
                            R"({"PlayTime":"x"})", "not json", ""}) {
    Save().NewerGame(cloud, TimeSpan::FromSeconds(500));
    EXPECT_FALSE(Save().ThereIsANewerSave()) << cloud;
  }
  EXPECT_FALSE(log.Contains("greater playtime from internet"));

  Save().NewerGame(R"({"PlayTime":"20.5", "HardCurrency":"99"})", TimeSpan::FromSeconds(30));
  // 20.5 exceeds 10, so the copy is remembered, but it is applied only when LoadNewerSave is
  // called.
  ASSERT_TRUE(Save().ThereIsANewerSave());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "greater playtime from internet 10 20.5 30"));
  EXPECT_EQ(Save().HardCurrency(), 1);  // detection alone changes nothing
  // Taken before the adoption overwrites the document, to prove that the replaced progress ends up
  // as the backup.
  std::string local = Stored();
  Save().LoadNewerSave();
  EXPECT_FALSE(Save().ThereIsANewerSave());
  EXPECT_EQ(Stored(), R"({"PlayTime":"130", "HardCurrency":"99"})");
  EXPECT_EQ(prefs.GetString(SaveGame::BackupKey), local);
  EXPECT_EQ(Relaunch().HardCurrency(), 99);
}

TEST_F(SaveGameTest, UnreadableDocumentIsKeptAsideAndTheBackupUsed) {
  Save().SetHardCurrency(1);
  Save().Save(false);
  Save().SetHardCurrency(2);
  Save().Save(false);  // the backup now holds the first save
  // Cut off in the middle of a key, like a write that did not finish.
  prefs.SetString(SaveGame::DocumentKey, "{\"HardCurrency\":\"3\", \"Cut");
  eng::TestLog log;
  EXPECT_EQ(Relaunch().HardCurrency(), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Save document unreadable"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Save document restored from its backup"));
  // The key ends in the test clock's time, 2026-06-01 12:00:00. The clock is not advanced here, so
  // the name is predictable.
  std::string asideKey = std::string(SaveGame::UnreadablePrefix) + "20260601-120000";
  EXPECT_EQ(prefs.GetString(asideKey), "{\"HardCurrency\":\"3\", \"Cut");

  // The next save backs up the restored document, never the broken one.
  Save().SetHardCurrency(4);
  Save().Save(false);
  EXPECT_EQ(prefs.GetString(SaveGame::BackupKey), R"({"HardCurrency":"1", "PlayTime":"0"})");
}

TEST_F(SaveGameTest, UnreadableDocumentWithoutBackupStartsEmpty) {
  // An array and a string are valid JSON but not an object, and the third text is cut short. All
  // three count as unreadable.
  for (const char* bad : {"[1, 2]", "\"text\"", "{\"a\":"}) {
    // Removes the previous round's aside copy and any backup. The clock stands still, so the next
    // round would want the same aside key.
    prefs.DeleteAll();
    prefs.SetString(SaveGame::DocumentKey, bad);
    eng::TestLog log;
    EXPECT_EQ(Relaunch().WorldLevel(), 1) << bad;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Save document has no usable backup, starting empty")) << bad;
    EXPECT_EQ(prefs.GetString(std::string(SaveGame::UnreadablePrefix) + "20260601-120000"), bad);
  }
  prefs.SetString(SaveGame::DocumentKey, "  ");  // blank is simply no document
  eng::TestLog log;
  EXPECT_EQ(Relaunch().WorldLevel(), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SaveGameTest, UnreadableDateGivesTheDefaultAndIsKeptOnce) {
  prefs.SetString(SaveGame::DocumentKey,
                  R"({"NextGiftTime":"31.12.2026", "NextLuckyTime":"06/01/2026 08:30:00"})");
  eng::TestLog log;
  SaveGame& s = Relaunch();
  EXPECT_EQ(s.NextGiftTime(), DateTime::Max());
  // The second read must add no further error, as the count below shows.
  EXPECT_EQ(s.NextGiftTime(), DateTime::Max());
  EXPECT_EQ(s.NextLuckyTime(), *DateTime::FromParts(2026, 6, 1, 8, 30, 0));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Save date unreadable, using its default: NextGiftTime"));
  // The aside key of a single date also carries the field's name, and it holds only that date's
  // text, not the document.
  EXPECT_EQ(prefs.GetString(std::string(SaveGame::UnreadablePrefix) + "NextGiftTime.20260601-120000"),
            "31.12.2026");
}

// The mended document is written at once: the next start meets neither the error nor the text again.
TEST_F(SaveGameTest, UnreadableDateIsResetInTheStoredDocument) {
  prefs.SetString(SaveGame::DocumentKey, R"({"NextGiftTime":"31.12.2026", "HardCurrency":"5"})");
  EXPECT_EQ(Relaunch().NextGiftTime(), DateTime::Max());
  // The key is gone from the stored text although Save was never called; the other values stay.
  EXPECT_EQ(Stored().find("NextGiftTime"), std::string::npos);
  eng::TestLog log;
  SaveGame& again = Relaunch();
  EXPECT_EQ(again.NextGiftTime(), DateTime::Max());
  EXPECT_EQ(again.HardCurrency(), 5);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A document that is no text is treated like unreadable text: kept aside, and the backup used and
// written back at once. An object where the text should be is the document itself, read as such.
TEST_F(SaveGameTest, DocumentOfTheWrongKindIsKeptAsideAndTheBackupUsed) {
  struct Case {
    const char* file;    // the document's member of prefs.json, beside a backup holding 7
    const char* keptAs;  // null: nothing is kept aside
    int currency;
  } cases[] = {
      {R"("savegame": 5)", "5", 7},
      {R"("savegame": null)", "null", 7},
      {R"("savegame": [true])", "[true]", 7},
      {R"("savegame": "[true]")", "[true]", 7},
      {R"("savegame": {"HardCurrency": "9"})", nullptr, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SaveTempDir dir;
    // Written as a raw file, because SaveGame itself would never store a document of these kinds.
    SaveTempDir::WriteFile(dir / "prefs.json",
                           std::string("{") + c.file + R"(, "savegame.bak": "{\"HardCurrency\":\"7\"}"})");
    // The second start opens the same folder, so it sees what the first one wrote back.
    for (int start = 0; start < 2; ++start) {
      eng::TestLog log(false);
      eng::FilePrefs file(dir.Path(), &clock);
      // Lets go of the store bound before, which is the fixture's in-memory one on the first pass.
      SaveGame::Reset();
      SaveGame::Bind(file, clock);
      EXPECT_EQ(SaveGame::Instance().HardCurrency(), c.currency);
      const std::string aside = file.GetString(std::string(SaveGame::UnreadablePrefix) + "20260601-120000");
      EXPECT_EQ(aside, c.keptAs ? c.keptAs : "");
      // Only the first start meets the broken document.
      EXPECT_EQ(log.Contains(LogLevel::Error, "Save document unreadable"), c.keptAs && start == 0);
      // The singleton must be released before file is destroyed at the end of this pass.
      SaveGame::Reset();
    }
  }
}

TEST_F(SaveGameTest, SaveVersionIsReadAndANewerFormatIsSaidOnce) {
  struct Case {
    const char* doc;
    int warnings;
  } cases[] = {{R"({"HardCurrency":"3"})", 0},
               {R"({"SaveVersion":"1", "HardCurrency":"3"})", 0},
               {R"({"SaveVersion":"9", "HardCurrency":"3"})", 1},
               {R"({"SaveVersion":"x", "HardCurrency":"3"})", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc);
    prefs.SetString(SaveGame::DocumentKey, c.doc);
    eng::TestLog log;
    EXPECT_EQ(Relaunch().HardCurrency(), 3);
    // A second read, so that a warning repeated on each read would show in the count.
    EXPECT_EQ(Save().HardCurrency(), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
  }
}

// The same broken text met again (a cloud copy delivering it anew) is not copied aside a second time.
TEST_F(SaveGameTest, AKeptAsideTextIsKeptOnce) {
  // Unclosed braces, 100000 of them: never a valid document, and large enough that a new copy at
  // each start would soon swell the preferences.
  const std::string bad(100000, '{');
  for (int start = 0; start < 3; ++start) {
    prefs.SetString(SaveGame::DocumentKey, bad);
    eng::TestLog log;
    EXPECT_EQ(Relaunch().WorldLevel(), 1);
    // The broken text is removed from the document key once it has been kept aside.
    EXPECT_EQ(Stored(), "");
  }
  EXPECT_EQ(prefs.GetString(std::string(SaveGame::UnreadablePrefix) + "20260601-120000"), bad);
  EXPECT_FALSE(prefs.HasKey(std::string(SaveGame::UnreadablePrefix) + "20260601-120000-2"));
  prefs.SetString(SaveGame::DocumentKey, "{\"other\":");
  // A different broken text at the same clock time must not overwrite the first copy, so its key
  // gets the suffix -2.
  Relaunch().WorldLevel();
  EXPECT_TRUE(prefs.HasKey(std::string(SaveGame::UnreadablePrefix) + "20260601-120000-2"));
}

TEST_F(SaveGameTest, UnknownTowerReadsDefaultWithOneWarning) {
  Save().SetCurrentTower("Halloween");
  EXPECT_EQ(Save().CurrentTower(), "Halloween");
  // The setter accepts an unknown name; the fallback happens on reading. The log starts after this
  // line, so it counts only what the two reads report.
  Save().SetCurrentTower("Christmas");
  eng::TestLog log;
  EXPECT_EQ(Save().CurrentTower(), "Default");
  EXPECT_EQ(Save().CurrentTower(), "Default");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Unknown tower in save, using Default: Christmas"));
}

TEST_F(SaveGameTest, KeyedFamiliesUseTheirKeys) {
  SaveGame& s = Save();
  s.SetItemActive("Parachute", true);
  s.SetCharacterOwned("Hero", false);
  s.SetCharacterRescued("Mira", true);
  s.SetAchievement("Fall100");
  s.SetCompletedMissions({true, false, true});
  s.SetMissionProgress(1, 17);
  // Keys appear in the order they were first set. Mission indexes from 0 become key numbers from
  // 1, so progress for index 1 is stored as Mission2Progress.
  EXPECT_EQ(s.Serialize(),
            R"({"Item.Parachute":"1", "CharacterOwned[Hero]":"0", "CharacterRescued[Mira]":"1", )"
            R"("Achievement[Fall100]":"1", "Mission1Completed":"1", "Mission2Completed":"0", )"
            R"("Mission3Completed":"1", "Mission2Progress":"17"})");
  // A stored "0" overrides the default character's built-in ownership.
  EXPECT_FALSE(s.CharacterOwned("Hero"));
  // Valid indexes are 0 to 2; 3 throws instead of making up a key.
  EXPECT_THROW(s.MissionProgress(3), eng::Error);
}

TEST(SaveGameFileStore, CorruptedStoreFileFallsBackToItsBackup) {
  SaveTempDir dir;
  SaveTestClock clock;
  {
    eng::FilePrefs prefs(dir.Path(), &clock);
    SaveGame::Bind(prefs, clock);
    SaveGame::Instance().SetHardCurrency(10);
    SaveGame::Instance().Save(false);
    SaveGame::Instance().SetHardCurrency(20);
    SaveGame::Instance().Save(false);
    SaveGame::Reset();
  }
  std::string broken = SaveTempDir::ReadFile(dir / "prefs.json");
  // Half of the file cannot be complete JSON, so the store has to turn to its own backup.
  broken.resize(broken.size() / 2);
  SaveTempDir::WriteFile(dir / "prefs.json", broken);

  // Has to exist before the store is opened and read, or the error could go unrecorded.
  eng::TestLog log;
  eng::FilePrefs prefs(dir.Path(), &clock);
  SaveGame::Bind(prefs, clock);
  int coins = SaveGame::Instance().HardCurrency();
  SaveGame::Reset();
  EXPECT_EQ(coins, 10);  // the store version before the last write
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences file unreadable, kept as"));
  EXPECT_EQ(SaveTempDir::ReadFile(dir / "prefs.json.unreadable-20260601-120000"), broken);
}
