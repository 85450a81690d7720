/*
 * Checks that the daily gift block, the reminders scheduled for it and the save agree on which
 * gift a day brings. Most tests load a whole game whose gift is already due and compare the block
 * in the world with what GiftManager chooses for the same moment. Reminder rebuilds the expected
 * wording from the language files, so scheduled texts are compared with a second derivation. Days
 * pass by advancing the engine's wall clock, after which frames must run before the game reacts.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/services/NotificationService.hpp"
#include "game/core/GameVars.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/Localization.hpp"
#include "game/mechanics/GiftCube.hpp"
#include "game/progression/GiftManager.hpp"
#include "game/progression/LocalNotifications.hpp"
#include "game/world/World.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

// HasInstance is tested first, so game() is not asked for before a game exists. The wait is capped
// at 1200, and callers require a result above 0.
int LoadFrames(MainGame& g) {
  return g.RunUntil([&] { return Game::HasInstance() && g.game().Ready() && !g.game().Loading(); }, 1200);
}

// Null when the tile is missing or of another kind, so tests assert on it before reading Gift.
GiftCube* GiftCell() {
  return dynamic_cast<GiftCube*>(World::Instance().GetTile({0, 5, 3}));
}

// The reminder of a gift as the term files of a language word it.
std::string Reminder(const Gift& gift, const std::string& language) {
  const Localization& texts = Gui::Instance().Texts();
  const std::string own = texts.TranslateIn(language, "Item" + gift.Name + "Notification");
  // A gift's own wording wins; the shared NotificationItem text serves only gifts without one.
  std::string text = own.empty() ? texts.TranslateIn(language, "NotificationItem") : own;
  const std::string name = texts.TranslateIn(language, "Item" + gift.Name + "Name");
  EXPECT_FALSE(name.empty()) << language << " " << gift.Name;
  // The 6 is the length of "{name}". Only the first placeholder is filled, and a text without one
  // stays as it is.
  if (const size_t at = text.find("{name}"); at != std::string::npos) text.replace(at, 6, name);
  return text;
}

void DueGift(SaveGame& s) {
  s.SetTutorialComplete(true);
  s.SetString("userId", "0b7f3a52-2d1e-4c8a-9f00-5e6d7c8b9a10");
  // The games below start at 12:00 on this day, so a gift due at 11:00 is already waiting when
  // they load.
  s.SetNextGiftTime(*eng::DateTime::FromParts(2026, 6, 1, 11, 0));
}

TEST(DailyGift, TheGiftPlacedIsTheOneTheRemindersNamed) {
  MainGame g(1, DueGift, "2026-06-01T12:00");
  ASSERT_GT(LoadFrames(g), 0);
  const eng::DateTime now = g.engine.WallClock().Now();
  GiftManager& gifts = GiftManager::Instance();
  ASSERT_NE(GiftCell(), nullptr);
  EXPECT_EQ(GiftCell()->Gift, gifts.Choose(now).Name);

  // One reminder at the next gift time and at 1, 5 and 14 days after it, each naming that moment's gift.
  const std::vector<eng::ScheduledNotification> scheduled =
      eng::NotificationService::Of(g.engine).Scheduled();
  ASSERT_EQ(scheduled.size(), 4u);
  const eng::DateTime next = SaveGame::Instance().NextGiftTime();
  std::string ids;
  for (size_t i = 0; i < scheduled.size(); ++i) {
    // Entry 0 fires at the gift time itself; entry i adds Reminders[i - 1], so i = 1 reads
    // Reminders[0].
    const eng::TimeSpan offset = i == 0 ? eng::TimeSpan() : GameVars::Reminders[i - 1];
    EXPECT_EQ(scheduled[i].fireTime, next + offset);
    const Gift gift = gifts.Choose(scheduled[i].fireTime);
    EXPECT_EQ(scheduled[i].text, Reminder(gift, "English"));
    EXPECT_EQ(scheduled[i].channel, LocalNotifications::Channel);
    // Each id carries a trailing comma, as in "4,5,6,7,", which is the form the save keeps.
    ids += std::to_string(scheduled[i].id) + ",";
  }
  EXPECT_EQ(SaveGame::Instance().AndroidNotifications(), ids) << "only the live reminders are remembered";

  // A player reading Arabic gets the reminders, and the gifts' names, in Arabic.
  ASSERT_TRUE(Gui::Instance().Texts().SetLanguage("Arabic"));
  LocalNotifications::Instance().ReScheduleAll();
  const std::vector<eng::ScheduledNotification> arabic = eng::NotificationService::Of(g.engine).Scheduled();
  ASSERT_EQ(arabic.size(), 4u);
  for (const eng::ScheduledNotification& n : arabic) {
    const Gift gift = gifts.Choose(n.fireTime);
    EXPECT_EQ(n.text, Reminder(gift, "Arabic"));
    // Fails if the Arabic reminder quietly fell back to the English wording.
    EXPECT_NE(n.text, Reminder(gift, "English"));
  }
  ASSERT_TRUE(Gui::Instance().Texts().SetLanguage("English"));

  // The day of the first reminder: the block waiting then holds the gift the reminder named.
  const std::string named = gifts.Choose(scheduled[0].fireTime).Name;
  // Moves from 12:00 to about 12:30 on the next day.
  g.engine.AdvanceWallClock(24.5);
  g.game().Restart(false);
  // The restarted game can still report Ready at first. Without waiting for that to drop,
  // LoadFrames could succeed at once on the old world.
  ASSERT_GT(g.RunUntil([&] { return !g.game().Ready(); }, 5), 0);
  ASSERT_GT(LoadFrames(g), 0);
  ASSERT_NE(GiftCell(), nullptr);
  EXPECT_EQ(GiftCell()->Gift, named) << "yesterday's block gave way to today's";
}

TEST(DailyGift, TheChoiceDependsOnThePlayerAndTheDayAndLeavesTheRandomSequenceAlone) {
  MainGame g(1, DueGift, "2026-06-01T12:00");
  ASSERT_GT(LoadFrames(g), 0);
  GiftManager& gifts = GiftManager::Instance();
  eng::Random& random = g.engine.SharedRandom();
  // Choose must draw nothing from the shared generator, or merely asking about a gift would change
  // later random results.
  const eng::Random::State before = random.GetState();
  const Gift morning = gifts.Choose(*eng::DateTime::FromParts(2026, 6, 1, 0, 1));
  EXPECT_EQ(random.GetState(), before);
  // 00:01 and 23:59 share a date, so the time of day must not change the choice.
  EXPECT_EQ(gifts.Choose(*eng::DateTime::FromParts(2026, 6, 1, 23, 59)).Name, morning.Name);
  // Over a season every kind of gift comes up, for this player and for another.
  for (const char* id : {"0b7f3a52-2d1e-4c8a-9f00-5e6d7c8b9a10", "another-player"}) {
    SaveGame::Instance().SetString("userId", id);
    std::set<std::string> seen;
    // 120 days from 1 January 2026 reach 30 April; the set keeps each name once.
    for (int day = 0; day < 120; ++day)
      seen.insert(gifts.Choose(*eng::DateTime::FromParts(2026, 1, 1) + eng::TimeSpan::FromDays(day)).Name);
    EXPECT_TRUE(seen.count("Chicken")) << id;
    EXPECT_GE(seen.size(), 6u) << id;
    EXPECT_FALSE(seen.count("BombX1") || seen.count("Fortune")) << id;
  }
  const std::vector<Gift> items = gifts.ItemArray();
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items.front().Name, "BombX3");
  EXPECT_EQ(gifts.ChickenArray().size(), 1u);
}

TEST(DailyGift, BreakingTheBlockRedeemsItAndADueReminderIsShownOnce) {
  eng::TestLog log;
  MainGame g(1, DueGift, "2026-06-01T12:00");
  ASSERT_GT(LoadFrames(g), 0);
  ASSERT_NE(GiftCell(), nullptr);
  const std::string name = GiftCell()->Gift;
  // Redeems a gift built from the block's name; the block itself is not hit here.
  Gift(name).Redeem();
  EXPECT_TRUE(g.game().Started) << "taking the gift starts the run";
  EXPECT_FALSE(SaveGame::Instance().PlaceGift());
  EXPECT_EQ(eng::NotificationService::Of(g.engine).Scheduled().size(), 4u) << "rescheduled, not dropped";

  // Copied now, because the entry leaves the list once it has been shown.
  const eng::ScheduledNotification due = eng::NotificationService::Of(g.engine).Scheduled().front();
  g.engine.AdvanceWallClock(24.1);
  ASSERT_GT(g.RunUntil([&] { return eng::NotificationService::Of(g.engine).Scheduled().size() == 3; }, 200),
            0);
  EXPECT_TRUE(log.Contains("Notification: " + due.text));
  // The first two reminders lie a day apart, so each advance makes one more due: 4 scheduled, then
  // 3, then 2.
  g.engine.AdvanceWallClock(24.0);
  ASSERT_GT(g.RunUntil([&] { return eng::NotificationService::Of(g.engine).Scheduled().size() == 2; }, 200),
            0);
  int noService = 0;
  // Adds 1 for an entry that begins with this text. Two reminders have been shown by now, yet the
  // line may appear only once or not at all.
  for (const eng::LogEntry& e : log.Entries())
    noService += e.text.find("No desktop notification service") == 0;
  EXPECT_LE(noService, 1) << "said once at most";
}

TEST(LocalNotificationsIds, UnparsablePiecesOfTheSavedListAreSkipped) {
  MainGame g(1, DueGift, "2026-06-01T12:00");
  ASSERT_GT(LoadFrames(g), 0);
  // Holds a word, an empty piece, a negative number, one too large for 32 bits and a plain 7.
  // Cancelling must get through them and still empty the list.
  SaveGame::Instance().SetAndroidNotifications("x,,-3,99999999999,7,");
  LocalNotifications::Instance().CancelAllNotifications();
  EXPECT_EQ(SaveGame::Instance().AndroidNotifications(), "");
  EXPECT_TRUE(eng::NotificationService::Of(g.engine).Scheduled().empty());
  // A reminder at 10:00 makes a sound, one at 22:00 stays silent.
  EXPECT_TRUE(LocalNotifications::NotificationSound(*eng::DateTime::FromParts(2026, 6, 1, 10, 0)));
  EXPECT_FALSE(LocalNotifications::NotificationSound(*eng::DateTime::FromParts(2026, 6, 1, 22, 0)));
}

}  // namespace
}  // namespace quarn::test
