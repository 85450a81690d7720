#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gui/TextSource.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/screens/InGameStatsView.hpp"
#include "game/screens/LoseMissionsView.hpp"
#include "game/screens/LoseView.hpp"
#include "game/screens/SaveMeButton.hpp"
#include "game/screens/SaveMeView.hpp"
#include "game/screens/StartView.hpp"
#include "tests/game/screens/FirstSession.hpp"

namespace quarn::test {
namespace {

// The whole first session, played by the script below: only touches and keys reach the game.
struct Stage {
  std::string name;
  size_t frame;  // frames played when it was reached
  uint64_t hash;
};

class WholeSession {
 public:
  WholeSession(FirstSession& s, std::vector<Stage>& stages) : stages_(stages), s_(s) {}

  void Mark(const std::string& name) {
    stages_.push_back({name, s_.recording ? s_.recording->size() : 0, s_.game.engine.StateHash()});
  }

  // Digs on down the tower until she dies, a swipe every third of a second; where the floor does
  // not give, she walks a step sideways, the way she went the last time.
  bool DigUntilDead(int maxSwipes) {
    const char* side = "SwipeLeft";
    int stuck = 0;
    for (int i = 0; i < maxSwipes; ++i) {
      Digger* heroine = s_.Heroine();
      if (!heroine) return false;
      if (heroine->IsDead) return true;
      const Coord before = heroine->Coord;
      s_.Swipe(stuck >= 2 ? side : "SwipeDown");
      s_.Frames(17);
      if (heroine->Coord != before) {
        stuck = 0;
      } else if (++stuck > 3) {
        side = std::string(side) == "SwipeLeft" ? "SwipeRight" : "SwipeLeft";
        stuck = 2;
      }
    }
    return s_.Heroine() && s_.Heroine()->IsDead;
  }

 private:
  std::vector<Stage>& stages_;
  FirstSession& s_;
};

using Script = std::vector<std::vector<eng::InputEvent>>;

// A new player's first session as the player plays it, stage by stage, kept in script.
void PlayFirstSession(Script& script, std::vector<Stage>& stages) {
  FirstSession s;
  s.recording = &script;
  WholeSession w(s, stages);

  s.Frames(3);
  EXPECT_TRUE(s.Shown("Splash"));
  ASSERT_GT(s.RunUntil([&] { return Game::Instance().Ready() && Gui::Instance().Ready(); }, 1200), 0);
  ASSERT_TRUE(s.IntroPlaying()) << "a first launch plays the intro";
  w.Mark("intro");
  ASSERT_TRUE(s.SkipIntro(false));
  ASSERT_GT(s.RunUntil([&] { return !s.IntroPlaying(); }, 400), 0);
  EXPECT_FALSE(s.Shown("StartView")) << "a new player goes straight into play";
  w.Mark("play");

  const std::vector<std::string> hints = s.PlayTutorial(4000);
  ASSERT_TRUE(SaveGame::Instance().TutorialComplete());
  ASSERT_GE(hints.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(hints.begin(), hints.begin() + 4),
            (std::vector<std::string>{"SwipeLeft", "SwipeUp", "SwipeDown", "SwipeRight"}));
  w.Mark("tutorial complete");

  auto* stats = dynamic_cast<InGameStatsView*>(s.View("InGameStatsView"));
  ASSERT_NE(stats, nullptr);
  s.Frames(30);
  EXPECT_TRUE(stats->Visible());
  EXPECT_TRUE(s.Shown("PauseButtonView"));
  s.DigDown(12);
  Digger* heroine = s.Heroine();
  ASSERT_NE(heroine, nullptr);
  const MissionStatus& floors = MissionManager::Instance().CurrentMissionSet()->Missions[0];
  EXPECT_GT(floors.Progress, 0) << "broken floors count once the tutorial is done";
  EXPECT_GE(stats->CounterCount(), 1);
  s.Frames(60);
  EXPECT_EQ(stats->ShownCoins(), heroine->Coins) << "the HUD counts her fireflies";
  w.Mark("hud");

  ASSERT_TRUE(w.DigUntilDead(400)) << "digging on, she meets her end";
  auto* saveMe = dynamic_cast<SaveMeView*>(s.View("SaveMeView"));
  ASSERT_NE(saveMe, nullptr);
  ASSERT_GT(s.RunUntil([&] { return saveMe->Visible() && !saveMe->IsPlaying(); }, 300), 0);
  w.Mark("save-me offer");
  // A new player has no hearts: the offer's currency is its once-per-run video.
  EXPECT_EQ(SaveGame::Instance().SaveMeCoins(), 0);
  ASSERT_TRUE(saveMe->SaveMeLeft->Owner().ActiveInTree()) << "the video button";
  s.Tap(*saveMe->SaveMeLeft);
  ASSERT_GT(s.RunUntil([&] { return !heroine->IsDead && !heroine->WaitingSave; }, 600), 0)
      << "the video watched, she is back";
  EXPECT_FALSE(saveMe->Visible() && !saveMe->Hiding());
  w.Mark("continued");
  s.Frames(120);  // past the revival's protection

  ASSERT_TRUE(w.DigUntilDead(600)) << "and digging on she dies again";
  ASSERT_GT(s.RunUntil([&] { return saveMe->Visible() && !saveMe->IsPlaying(); }, 300), 0);
  EXPECT_FALSE(saveMe->SaveMeLeft->Owner().ActiveInTree()) << "the video was this run's";
  const int coins = heroine->Coins;
  ASSERT_GT(coins, 0) << "fireflies for the jar";
  const int missionLevel = SaveGame::Instance().MissionLevel();
  s.Press(eng::Key::Escape);  // the back key declines
  auto* missions = dynamic_cast<LoseMissionsView*>(s.View("LoseMissionsView"));
  auto* lose = dynamic_cast<LoseView*>(s.View("LoseView"));
  ASSERT_TRUE(missions && lose);
  ASSERT_GT(s.RunUntil([&] { return missions->Visible() || lose->Visible(); }, 300), 0);
  if (missions->Visible()) {
    // The missions she completed are struck through; the back key hurries them and goes on.
    w.Mark("mission results");
    s.Frames(120);
    s.Press(eng::Key::Escape);
    s.Frames(30);
    s.Press(eng::Key::Escape);
    ASSERT_GT(s.RunUntil([&] { return lose->Visible(); }, 300), 0);
  }
  // The jar fills; the offer to double the pour for a video is declined.
  GuiButton& noVideo = *lose->DontWatchAdButton;
  ASSERT_GT(
      s.RunUntil([&] { return lose->Finished() || (noVideo.Owner().ActiveInTree() && !lose->IsPlaying()); },
                 900),
      0);
  if (!lose->Finished()) {
    w.Mark("double pour offer");
    s.Tap(noVideo);
    ASSERT_GT(s.RunUntil([&] { return lose->Finished(); }, 600), 0);
  }
  EXPECT_EQ(lose->ScoreText->ActualText(), std::to_string(coins * missionLevel))
      << "her fireflies times the mission level";
  EXPECT_EQ(SaveGame::Instance().PrizeCoins(), coins) << "poured into the jar";
  EXPECT_GT(lose->JarFirefliesShown(), 0);
  EXPECT_EQ(SaveGame::Instance().SaveMeCoins(), 0) << "declining cost nothing";
  w.Mark("lose screen");

  ASSERT_TRUE(lose->RestartButton->Owner().ActiveInTree());
  s.Tap(*lose->RestartButton);
  auto* start = dynamic_cast<StartView*>(s.View("StartView"));
  ASSERT_NE(start, nullptr);
  ASSERT_GT(s.RunUntil([&] { return start->Visible() && Game::Instance().Ready(); }, 1500), 0);
  s.Frames(60);
  EXPECT_FALSE(lose->Visible());
  EXPECT_FALSE(s.IntroPlaying()) << "once per launch";
  EXPECT_FALSE(Game::Instance().Started);
  EXPECT_TRUE(start->PlayButton->Owner().ActiveInTree());
  w.Mark("start screen");
}

// Splash, the intro skipped, the tutorial's hints in order, the HUD counting, a death, the offer's
// video, a second death declined, the lose screen's jar and the start screen: through touches and
// keys only. The same script then plays a fresh game to the same state at every stage.
TEST(FirstSessionWhole, SplashIntroTutorialHudDeathsOfferLoseScreenAndStartScreenReplayToTheSameState) {
  Script script;
  std::vector<Stage> stages;
  ASSERT_NO_FATAL_FAILURE(PlayFirstSession(script, stages));
  ASSERT_GE(stages.size(), 8u);

  FirstSession again;
  size_t next = 0;
  for (size_t f = 0; f < script.size(); ++f) {
    again.Frame(script[f]);
    for (; next < stages.size() && stages[next].frame == f + 1; ++next)
      EXPECT_EQ(again.game.engine.StateHash(), stages[next].hash) << "at " << stages[next].name;
  }
  EXPECT_EQ(next, stages.size());
  EXPECT_TRUE(again.Shown("StartView"));
}

}  // namespace
}  // namespace quarn::test
