#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/GameInput.hpp"
#include "game/core/GameVars.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/screens/RateUsView.hpp"
#include "game/screens/ThankYouView.hpp"
#include "tests/game/screens/ScreenSession.hpp"

namespace quarn::test {
namespace {

using E = eng::InputEventType;

// What the player's save holds when a level is completed.
struct Schedule {
  const char* name;
  int owned = 2;
  bool due = true;
  bool disabled = false;
  int worldLevel = 2;
  bool shows = true;
};

struct RateUsSession {
  explicit RateUsSession(const Schedule& s)
      : g(
            5,
            [&](SaveGame& save) {
              save.SetTutorialComplete(true);
              const char* names[] = {"Ivy", "Marigold", "Sable"};
              for (int i = 0; i < s.owned; ++i) save.SetCharacterOwned(names[i], true);
              save.SetNextRateUsTime(s.due ? eng::DateTime::Min() : eng::DateTime::Max());
              save.SetRateUsDisabled(s.disabled);
              save.SetWorldLevel(s.worldLevel);
            },
            MainGame::FixedDay) {
    EXPECT_GT(g.RunUntil(
                  [] {
                    return Game::HasInstance() && Game::Instance().Ready() && Gui::Instance().Ready() &&
                           Gui::Instance().Enabled();
                  },
                  1500),
              0);
    view = Gui::Views().Get<RateUsView>("RateUs");
    thanks = Gui::Views().Get<ThankYouView>("ThankYou");
  }
  // The world reports the level's end as the heroine enters the next level's loading section.
  void CompleteLevel() {
    g.game().OnLevelComplete();
    g.input.Frames(5);
  }
  void Tap(GuiButton& button) {
    TapButton(g, button);
    g.input.Frames(3);
  }
  void Key(eng::Key key) {
    g.input.Frame({eng::InputEvent::KeyEvent(E::KeyDown, key)});
    g.input.Frame({eng::InputEvent::KeyEvent(E::KeyUp, key)});
    g.input.Frames(3);
  }
  bool InputOn() { return GameInput::Instance().Enabled(); }
  MainGame g;
  RateUsView* view = nullptr;
  ThankYouView* thanks = nullptr;
};

class RateUsScheduleTest : public testing::TestWithParam<Schedule> {};

// The prompt comes at a level's end only when it is due, not switched off, two characters are owned
// and the run is past its first level.
TEST_P(RateUsScheduleTest, ShowsOnlyWhenEveryConditionHolds) {
  RateUsSession s(GetParam());
  ASSERT_NE(s.view, nullptr);
  s.CompleteLevel();
  EXPECT_EQ(s.view->Visible(), GetParam().shows);
  EXPECT_EQ(s.InputOn(), !GetParam().shows) << "game input is off exactly while the prompt shows";
}

INSTANTIATE_TEST_SUITE_P(Save, RateUsScheduleTest,
                         testing::Values(Schedule{"Due"}, Schedule{"OneCharacter", 1, true, false, 2, false},
                                         Schedule{"NotDue", 2, false, false, 2, false},
                                         Schedule{"SwitchedOff", 2, true, true, 2, false},
                                         Schedule{"FirstLevel", 2, true, false, 1, false}),
                         [](const testing::TestParamInfo<Schedule>& i) { return std::string(i.param.name); });

// Later (the back key) asks again a week on; never stops the prompt for good.
TEST(RateUsFlow, LaterSchedulesAWeekOnAndNeverSwitchesItOff) {
  {
    RateUsSession s(Schedule{"Due"});
    s.CompleteLevel();
    ASSERT_TRUE(s.view->Visible());
    EXPECT_EQ(Gui::Instance().FocusView(), s.view->YesButton.Get());
    const eng::DateTime now = s.g.engine.WallClock().Now();
    s.Key(eng::Key::Escape);
    EXPECT_FALSE(s.view->Visible());
    EXPECT_TRUE(s.InputOn());
    EXPECT_FALSE(SaveGame::Instance().RateUsDisabled());
    const eng::DateTime next = SaveGame::Instance().NextRateUsTime();
    EXPECT_GE(next,
              now + GameVars::TimeBetweenRateUs - eng::TimeSpan::FromSeconds(2));  // saved to the second
    EXPECT_LE(next, now + GameVars::TimeBetweenRateUs + eng::TimeSpan::FromSeconds(5));
    s.CompleteLevel();
    EXPECT_FALSE(s.view->Visible()) << "not again before the week is out";
  }
  RateUsSession s(Schedule{"Due"});
  s.CompleteLevel();
  ASSERT_TRUE(s.view->Visible());
  s.Tap(*s.view->NeverButton);
  EXPECT_FALSE(s.view->Visible());
  EXPECT_TRUE(SaveGame::Instance().RateUsDisabled());
  EXPECT_TRUE(s.InputOn());
}

// Yes switches the prompt off and thanks the player half a second later, even when the store page
// cannot be opened (this host has no browser: the failure is logged); the thanks goes when the
// heroine moves.
TEST(RateUsFlow, YesThanksThePlayerEvenWhenTheStorePageFails) {
  RateUsSession s(Schedule{"Due"});
  std::vector<std::string> warnings;
  const int token = eng::Log::AddListener([&](const eng::LogEntry& e) {
    if (e.level == eng::LogLevel::Warning) warnings.push_back(e.text);
  });
  s.CompleteLevel();
  ASSERT_TRUE(s.view->Visible());
  s.Key(eng::Key::Enter);  // the focus is on yes
  eng::Log::RemoveListener(token);
  EXPECT_FALSE(s.view->Visible());
  EXPECT_TRUE(SaveGame::Instance().RateUsDisabled());
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Could not open the store page"), warnings.end());
  EXPECT_TRUE(s.view->ThankYouPending());
  EXPECT_GT(s.g.RunUntil([&] { return s.thanks->Visible(); }, 60), 15) << "after half a second";
  EXPECT_FALSE(s.view->ThankYouPending());
  s.g.SwipeDown();
  EXPECT_GT(s.g.RunUntil([&] { return !s.thanks->Visible(); }, 300), 0);
}

// A store page that sent the game to the background is followed by the thanks as the game returns.
TEST(RateUsFlow, ThanksComeOnReturningFromTheBackground) {
  RateUsSession s(Schedule{"Due"});
  s.CompleteLevel();
  ASSERT_TRUE(s.view->Visible());
  s.Key(eng::Key::Enter);
  ASSERT_FALSE(s.view->Visible());
  s.g.input.Frame({eng::InputEvent::Host(E::AppPause)});
  EXPECT_TRUE(s.view->ThankYouPending());
  s.g.input.Frame({eng::InputEvent::Host(E::AppResume)});
  s.g.input.Frame();
  EXPECT_TRUE(s.thanks->Visible());
  EXPECT_FALSE(s.view->ThankYouPending());
}

}  // namespace
}  // namespace quarn::test
