#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/Log.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/Utf16.hpp"
#include "engine/services/GameServicesLocal.hpp"
#include "game/core/GameServices.hpp"
#include "game/gui/Gui.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/progression/AchievementManager.hpp"
#include "game/progression/GooglePlayManager.hpp"
#include "tests/app/QuarnProcess.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

using Answer = eng::GameServicesLocal::SignInAnswer;

// The main game signed in to a local provider on a real cloud folder, answering as told.
struct ServicesGame {
  explicit ServicesGame(Answer answer, const std::string& cloud,
                        const std::function<void(SaveGame&)>& prepare = {})
      : g(1, prepare) {
    auto provider = std::make_unique<eng::GameServicesLocal>(g.engine.MainQueue(), cloud, "Ada", answer);
    // The raw pointer is taken before the move, because ownership then passes on with Install. It
    // lets a test change the answer or inspect the slots later.
    local = provider.get();
    eng::GameServicesProvider::Install(g.engine, std::move(provider));
  }
  bool Ready() {
    // HasInstance is tested first because game() can be asked only once the instance exists. A
    // positive result from RunUntil means the condition was met within the limit.
    return g.RunUntil([&] { return Game::HasInstance() && g.game().Ready() && !g.game().Loading(); }, 1200) >
           0;
  }
  bool Idle() {
    return g.RunUntil([] { return !GooglePlayManager::Instance().Working(); }, 60) > 0;
  }
  GooglePlayManager& manager() { return GooglePlayManager::Instance(); }

  MainGame g;
  eng::GameServicesLocal* local;
};

TEST(GameServicesSignIn, AnswersOfTheProviderAreRememberedAsThePartSays) {
  struct Case {
    Answer answer;
    bool signedIn;
    const char* line;
  };
  // A decline and a failure are treated alike: both log the same line and leave the declined key
  // behind.
  const Case cases[] = {{Answer::Accept, true, "logged in"},
                        {Answer::Decline, false, "error login in"},
                        {Answer::Fail, false, "error login in"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir dir;
    eng::TestLog log;
    ServicesGame s(c.answer, dir.File("cloud"));
    ASSERT_TRUE(s.Ready());
    EXPECT_TRUE(log.Contains("GPG LoginAndLoad"));
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_TRUE(log.Contains("GPG Callback"));
    EXPECT_TRUE(Gui::Instance().Enabled()) << "input comes back once the provider answered";
    EXPECT_EQ(s.manager().LoggedIn(), c.signedIn);
    eng::Prefs& prefs = s.g.engine.GetPrefs();
    // The two keys exclude each other here: success leaves one, and a refusal or failure leaves
    // the other.
    EXPECT_EQ(prefs.HasKey(GooglePlayManager::EverLoggedInKey), c.signedIn);
    EXPECT_EQ(prefs.HasKey(GooglePlayManager::DeclinedKey), !c.signedIn);
    if (c.signedIn) continue;

    // The next start respects the decline; the player asking signs in again and forgets it.
    log.Clear();
    // The first argument tells an automatic start, which stops at the stored decline, from the
    // player's own request, which goes past it.
    GameServices::LoadGooglePlayServices(false, nullptr);
    EXPECT_TRUE(log.Contains("GPG HasDeclinedLogin"));
    s.local->SetSignInAnswer(Answer::Accept);
    bool after = false;
    GameServices::LoadGooglePlayServices(true, [&] { after = true; });
    ASSERT_GT(s.g.RunUntil([&] { return after; }, 60), 0);
    EXPECT_TRUE(s.manager().LoggedIn());
    EXPECT_FALSE(prefs.HasKey(GooglePlayManager::DeclinedKey));
  }
}

// The provider's screens as the GUI will show them: each call is answered when the test says so.
struct Screens : GameServicesScreens {
  void ShowSignIn(const std::string& player, std::function<void(bool)> a) override {
    asked.push_back(player);
    answer = std::move(a);
  }
  void ShowLeaderboard(const std::vector<eng::LeaderboardEntry>& s, std::function<void()> done) override {
    scores = s;
    closed = std::move(done);
  }
  void ShowAchievements(const std::vector<AchievementEntry>& e, std::function<void()> done) override {
    entries = e;
    closed = std::move(done);
  }
  std::vector<std::string> asked;
  std::function<void(bool)> answer;
  std::function<void()> closed;
  std::vector<eng::LeaderboardEntry> scores;
  std::vector<AchievementEntry> entries;
};

TEST(GameServicesScreensTest, TheSignInScreenAsksOnceAndTheListsHoldInputUntilClosed) {
  TempDir dir;
  // Lives outside both scopes, so the count of sign-in questions carries over from the first game
  // to the second.
  Screens screens;
  {
    ServicesGame s(Answer::Accept, dir.File("cloud"));
    GameServices::SetScreens(&screens);
    ASSERT_TRUE(s.g.RunUntil([&] { return bool(screens.answer); }, 600) > 0) << "the start-up sign-in asks";
    EXPECT_EQ(screens.asked, std::vector<std::string>{"Ada"});
    EXPECT_FALSE(Gui::Instance().Enabled()) << "input waits for the answer";
    // The callback is taken out before it is called, which leaves the member empty. A later check
    // that it is set then proves that a new screen was opened.
    std::exchange(screens.answer, nullptr)(true);
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.Idle());
    EXPECT_TRUE(s.manager().LoggedIn());
    GameServices::PostScore(500);
    s.g.RunUntil([] { return false; }, 3);

    bool after = false;
    GameServices::ShowLeaderboard([&] { after = true; });
    // No step runs between the request and this check, so the leaderboard must open within the
    // call itself. Closing it runs the caller's callback just as directly.
    ASSERT_TRUE(screens.closed);
    ASSERT_EQ(screens.scores.size(), 1u);
    EXPECT_EQ(screens.scores[0].player, "Ada");
    EXPECT_FALSE(Gui::Instance().Enabled());
    std::exchange(screens.closed, nullptr)();
    EXPECT_TRUE(after);
    EXPECT_TRUE(Gui::Instance().Enabled());
    // A null callback is allowed, and closing the screen must still work without one.
    GameServices::ShowAchievements(nullptr);
    ASSERT_EQ(screens.entries.size(), 20u);
    EXPECT_EQ(screens.entries[0].Name, "Queen");
    EXPECT_EQ(screens.entries[0].Id, "quarn.queen");
    std::exchange(screens.closed, nullptr)();
    // The game must not keep a pointer to the test's screens once this part is done.
    GameServices::SetScreens(nullptr);
  }
  {
    // The next start of the same account signs in without asking; signing out makes it ask again.
    ServicesGame s(Answer::Accept, dir.File("cloud"));
    GameServices::SetScreens(&screens);
    ASSERT_TRUE(s.Ready());
    // Still the one question from the first game, so this start signed in without a new one.
    EXPECT_EQ(screens.asked.size(), 1u);
    EXPECT_TRUE(s.manager().LoggedIn());
    s.manager().Logout();
    GameServices::LoadGooglePlayServices(true, nullptr);
    ASSERT_TRUE(screens.answer);
    std::exchange(screens.answer, nullptr)(false);
    s.g.RunUntil([] { return false; }, 3);
    EXPECT_FALSE(s.manager().LoggedIn());
    // Saying no is remembered even when the player was the one who asked to sign in.
    EXPECT_TRUE(s.g.engine.GetPrefs().HasKey(GooglePlayManager::DeclinedKey));
    GameServices::SetScreens(nullptr);
  }
}

TEST(GameServicesAchievements, UnlocksMadeOfflineReachTheProviderAfterSignIn) {
  TempDir dir;
  ServicesGame s(Answer::Decline, dir.File("cloud"));
  ASSERT_TRUE(s.Ready());
  AchievementManager& achievements = AchievementManager::Instance();
  std::vector<std::string> unlocked;
  achievements.OnUnlocked.Subscribe([&](std::string_view name) { unlocked.emplace_back(name); });
  // Level 7 unlocks five ranks in one call, reported from the highest down. The repeated call adds
  // nothing, because what is already achieved is not announced again.
  achievements.NotifyMissionLevel(7);
  achievements.NotifyMissionLevel(7);
  achievements.NotifyScore(24000);  // strictly above a threshold only
  EXPECT_EQ(unlocked,
            (std::vector<std::string>{"Marchioness", "Countess", "Viscountess", "Baroness", "Dame",
                                      "BestScore18000", "BestScore12000", "BestScore6000", "BestScore1000"}));
  // Five ranks and four score marks make 9. They are kept in the save although nobody is signed
  // in.
  EXPECT_EQ(achievements.AchievedCount(), 9);
  EXPECT_TRUE(SaveGame::Instance().HasAchieved("Dame"));
  // Gives a wrongly sent unlock time to arrive before the provider's list is checked for being
  // empty.
  s.g.RunUntil([] { return false; }, 10);
  EXPECT_TRUE(s.local->UnlockedAchievements().empty());

  SaveGame::Instance().SetBestPendingReportScore(2500);  // a report that failed on an earlier day
  s.local->SetSignInAnswer(Answer::Accept);
  GameServices::LoadGooglePlayServices(true, nullptr);
  // Signing in has to bring over the nine stored unlocks as well as the pending score.
  s.g.RunUntil([&] { return s.local->UnlockedAchievements().size() == 9; }, 60);
  ASSERT_EQ(GameServices::LeaderboardEntries().size(), 1u);
  EXPECT_EQ(GameServices::LeaderboardEntries()[0].score, 2500);
  EXPECT_GT(s.g.RunUntil([] { return SaveGame::Instance().BestPendingReportScore() == 0; }, 30), 0)
      << "reported, so no longer pending";
  std::vector<std::string> ids = s.local->UnlockedAchievements();
  // Sorting makes the comparison independent of the order of arrival. It goes by text, so 12000
  // and 18000 come before 6000.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids,
            (std::vector<std::string>{"quarn.baroness", "quarn.best_score_1000", "quarn.best_score_12000",
                                      "quarn.best_score_18000", "quarn.best_score_6000", "quarn.countess",
                                      "quarn.dame", "quarn.marchioness", "quarn.viscountess"}));

  // Signed in, a new unlock goes straight to the provider, and a score reaches the leaderboard.
  achievements.NotifyEscapeTowerWithChicken();
  GameServices::PostScore(31337);
  s.g.RunUntil([] { return false; }, 5);
  const auto now = s.local->UnlockedAchievements();
  EXPECT_NE(std::find(now.begin(), now.end(), "quarn.chicken_run"), now.end());
  // There is still one entry: the player's 31337 takes the place of the earlier 2500.
  ASSERT_EQ(GameServices::LeaderboardEntries().size(), 1u);
  EXPECT_EQ(GameServices::LeaderboardEntries()[0].score, 31337);
}

// The events of the analytics log in the save folder whose names start with one of the prefixes.
std::vector<std::string> LoggedEvents(const TempDir& dir, const std::vector<std::string>& prefixes) {
  // The log holds one JSON object per line, and names come back in the order they were written. A
  // line without an "event" field yields an empty name, which no non-empty prefix matches, and a
  // log that cannot be opened gives an empty list.
  std::ifstream in(dir.File("events.jsonl"));
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    const std::string name = nlohmann::json::parse(line).value("event", "");
    for (const std::string& p : prefixes)
      if (name.rfind(p, 0) == 0) names.push_back(name);
  }
  return names;
}

TEST(GameAnalytics, UnlocksAndActivatedPowerUpsAreEventsOfTheAnalyticsLog) {
  TempDir dir;
  // The temporary stream closes at the end of this statement, so the consent is on disk before the
  // game is created and reads its preferences.
  std::ofstream(dir.File("prefs.json")) << R"({"ConsentObtained": 1})";  // the player agreed
  MainGame g(
      1, [](SaveGame& s) { s.SetTutorialComplete(true); }, nullptr, dir.Path().string());
  ASSERT_GT(g.RunUntil([&] { return Game::HasInstance() && g.game().Ready(); }, 1200), 0);
  AchievementManager& achievements = AchievementManager::Instance();
  // Level 3 unlocks Baroness and Dame. With the chicken escape and the armor that makes four
  // events, and the repeated call must not add a fifth.
  achievements.NotifyMissionLevel(3);
  achievements.NotifyMissionLevel(3);  // nothing new
  achievements.NotifyEscapeTowerWithChicken();
  ASSERT_TRUE(g.game().Digger.Get());
  g.game().Digger->GameLink().RegisterActivatePowerupEvent("Armor");
  // The log is read while the game still runs and without another step, so events have to reach
  // the disk as they are reported.
  EXPECT_EQ(LoggedEvents(dir, {"unlock_achievement", "activate_powerup"}),
            (std::vector<std::string>{"unlock_achievement_Baroness", "unlock_achievement_Dame",
                                      "unlock_achievement_ChickenRun", "activate_powerup_Armor"}));
}

std::string SlotText(eng::GameServicesLocal& local) {
  // The slot holds little-endian UTF-16 bytes, which become UTF-8 here so that tests can search
  // them as ordinary text.
  return eng::Utf16::ToUtf8(eng::Utf16::FromBytesLE(local.Slots().Read(GooglePlayManager::SlotName).bytes));
}

TEST(GameServicesCloud, ALongerCloudCopyIsOverwrittenOnlyByAForcedSave) {
  TempDir dir;
  ServicesGame s(Answer::Accept, dir.File("cloud"));
  ASSERT_TRUE(s.Ready());
  ASSERT_TRUE(s.Idle());
  // The version 0 may be out of date if the start-up already saved, but 5000 seconds exceed the
  // short play time of this run, and the longer time wins a conflict.
  eng::SavedGameMeta longer{"other device", eng::TimeSpan::FromSeconds(5000), 0};
  const std::string other = eng::Utf16::ToBytesLE(u"{\"PlayTime\":\"5000\", \"BestScore\":\"1\"}");
  s.local->Slots().Commit(GooglePlayManager::SlotName, longer, other);

  SaveGame& save = SaveGame::Instance();
  save.SetBestScore(99);
  save.Save(false);
  // A second save while the slot is being opened is not uploaded (and must not start a second transfer).
  EXPECT_EQ(s.manager().State(), GooglePlayManager::PlayManagerState::Opening);
  save.Save(false);
  ASSERT_TRUE(s.Idle());
  // The other device's score of 1 is still there, so the local 99 did not replace the longer copy.
  EXPECT_NE(SlotText(*s.local).find("\"BestScore\":\"1\""), std::string::npos) << SlotText(*s.local);

  // Clearing forces the upload past the play time rule. The new text has a PlayTime but no
  // BestScore, so it is the emptied save and not the old copy.
  SaveGame::ClearSaveGame();
  ASSERT_TRUE(s.Idle());
  const std::string text = SlotText(*s.local);
  EXPECT_EQ(text.find("BestScore"), std::string::npos) << text;
  EXPECT_NE(text.find("PlayTime"), std::string::npos);
}

TEST(GameServicesCloud, ANewerCopyArrivingWhileTheGameRunsKeepsItsCharacterAndLevel) {
  TempDir dir;
  ServicesGame s(Answer::Accept, dir.File("cloud"), [](SaveGame& save) { save.SetTutorialComplete(true); });
  ASSERT_TRUE(s.Ready());
  ASSERT_TRUE(s.Idle());
  SaveGame& save = SaveGame::Instance();
  // Set to differ from the cloud's level 9, so the check below can tell which of the two was kept.
  save.SetWorldLevel(4);
  const std::string character = save.CurrentCharacter();
  const std::string cloud =
      "{\"PlayTime\":\"8000\", \"BestScore\":\"777\", \"WorldLevel\":\"9\", \"CurrentCharacter\":\"Lark\"}";
  s.local->Slots().Commit(GooglePlayManager::SlotName, {"other device", eng::TimeSpan::FromSeconds(8000), 0},
                          eng::Utf16::ToBytesLE(eng::Utf16::FromUtf8(cloud)));
  s.manager().Load();
  ASSERT_TRUE(s.Idle());
  s.g.RunUntil([] { return false; }, 3);
  // The best score comes from the cloud, while level and character stay as they were in the
  // running game. The play time ends 100 above the cloud's 8000.
  EXPECT_EQ(save.BestScore(), 777);
  EXPECT_EQ(save.WorldLevel(), 4);
  EXPECT_EQ(save.CurrentCharacter(), character);
  EXPECT_FLOAT_EQ(save.GetFloat("PlayTime", 0), 8100.f);
}

TEST(CloudSaveFolder, AConflictKeepsTheSnapshotWithTheLongerPlayTime) {
  TempDir dir;
  eng::CloudSaveFolder folder(dir.File("cloud"));
  using R = eng::CloudSaveFolder::CommitResult;
  // The version is the one the writer saw when it opened the slot, with 0 for a slot not yet
  // written. A value older than the stored version marks a conflict.
  auto meta = [](double seconds, uint64_t version) {
    return eng::SavedGameMeta{"d", eng::TimeSpan::FromSeconds(seconds), version};
  };
  EXPECT_EQ(folder.Commit("slot", meta(10, 0), "a"), R::Written);
  EXPECT_EQ(folder.Commit("slot", meta(20, 1), "b"), R::Written);  // opened at version 1: no conflict
  EXPECT_EQ(folder.Commit("slot", meta(15, 1), "c"), R::KeptLonger) << "opened before the last commit";
  EXPECT_EQ(folder.Commit("slot", meta(30, 1), "d"), R::Written) << "the stale opening has more play time";
  EXPECT_EQ(folder.Read("slot").bytes, "d");
  // "a", "b" and "d" were written and raised the version to 3. The rejected "c", with 15 seconds
  // against the stored 20, did not count.
  EXPECT_EQ(folder.Read("slot").meta.version, 3u);
  // Refused are the empty name, a leading dot, a path separator and a space, so a slot name cannot
  // lead out of the folder.
  for (const char* bad : {"", ".lock", "../x", "a/b", "gamedata sav"})
    EXPECT_FALSE(eng::CloudSaveFolder::ValidName(bad)) << bad;
}

}  // namespace
}  // namespace quarn::test
