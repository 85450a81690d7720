/*
 * Plays the whole game through key or button presses, from death to the save-me offer, the lose
 * screen and the restart, and through pausing and its questions. Both tests run twice, once on the
 * keyboard and once on a controller, and the parameter reaches them through Press alone, apart
 * from connecting the controller first. The fixture seeds the save with numbers that the checks on
 * hearts, score and coins build on. Waits stand between steps because offers, animations and
 * restarts take many frames, and a key sent too early would reach another screen.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/input/ControllerMap.hpp"
#include "engine/input/Input.hpp"
#include "engine/loop/Time.hpp"
#include "game/core/GameTime.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/screens/LoseView.hpp"
#include "game/screens/PauseView.hpp"
#include "game/screens/SaveMeButton.hpp"
#include "game/screens/SaveMeView.hpp"
#include "game/services/Purchaser.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

using E = eng::InputEventType;

// The keys a player presses, on the keyboard or on a controller.
struct Keys {
  // Also becomes the end of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  bool pad;
};
// GoogleTest finds this by its name and argument type, so it must stay in the namespace of Keys.
// Failures then show "Keyboard" or "Controller" instead of raw bytes.
void PrintTo(const Keys& k, std::ostream* os) {
  *os << k.name;
}

class DeathFlowTest : public testing::TestWithParam<Keys> {
 protected:
  DeathFlowTest()
      : g(3, [](SaveGame& s) {
          // The numbers work together: 3 hearts pay the first continue at 1 and leave 2, enough
          // for the second price of 2, so that offer is declined by choice. At mission level 3,
          // 120 coins score 360, which beats the best of 300.
          s.SetTutorialComplete(true);
          s.SetSaveMeCoins(3);
          s.SetBestScore(300);
          s.SetMissionLevel(3);
        }) {}

  // Sends press and release in two separate frames. The 4 is the controller's id and must match
  // the one the tests connect and assign.
  void Press(eng::Key key, eng::PadButton button) {
    if (GetParam().pad) {
      g.input.Frame({eng::InputEvent::Pad(E::PadButtonDown, 4, button)});
      g.input.Frame({eng::InputEvent::Pad(E::PadButtonUp, 4, button)});
    } else {
      g.input.Frame({eng::InputEvent::KeyEvent(E::KeyDown, key)});
      g.input.Frame({eng::InputEvent::KeyEvent(E::KeyUp, key)});
    }
  }
  void Submit() { Press(eng::Key::Space, eng::PadButton::A); }
  void Back() { Press(eng::Key::Escape, eng::PadButton::B); }

  // The order matters: the game may be asked for only once HasInstance is true.
  bool Ready() { return Game::HasInstance() && g.game().Ready() && Gui::Instance().Ready(); }
  template <class T>
  T* View(const char* name) {
    return Gui::Views().Get<T>(name);
  }
  // Gives "none" when nothing has focus, so a failed check shows a readable name instead of
  // following a null pointer.
  std::string Focus() {
    GuiView* f = Gui::Instance().FocusView();
    return f ? f->Owner().Name() : "none";
  }
  // Looks the digger up anew on each call, because a restart replaces it and a kept reference
  // would go stale.
  Digger& Heroine() { return *g.game().Digger.Get(); }
  // A condition that is never true makes RunUntil simply run its full count of frames, here 40;
  // the tests use the same trick for their pauses.
  void Die() {
    g.RunUntil([] { return false; }, 40);  // past the revival's protection
    Heroine().OnHit({0, -1, 0}, nullptr, nullptr);
  }

  MainGame g;
};

// Death, the offer, a continue paid with hearts, a second death declined with the back key, the lose
// screen's pour into the jar with the mission multiplier and a new best, and the restart: all through
// the keys a player presses.
TEST_P(DeathFlowTest, ContinueWithHeartsThenLoseAndRestart) {
  // The controller has to be connected and assigned before its buttons can reach the game.
  if (GetParam().pad) {
    g.input.Frame({eng::InputEvent::Controller(E::ControllerConnected, 4, "Pad", "Xbox One")});
    g.engine.Controllers().AssignJoystick(4);
  }
  ASSERT_GT(g.RunUntil([&] { return Ready(); }, 1500), 0);
  Purchaser::Instance().SetBypassAds(true);  // no video offer: the hearts button stands alone
  g.game().StartRun();
  SaveMeView* saveMe = View<SaveMeView>("SaveMeView");
  LoseView* lose = View<LoseView>("LoseView");
  ASSERT_TRUE(saveMe && lose);
  SaveGame& save = SaveGame::Instance();

  Die();
  // At 60 frames a second 1.6 s is 96 frames, so the bound of 90 proves the delay with a little
  // slack.
  ASSERT_GT(g.RunUntil([&] { return saveMe->Visible(); }, 200), 90) << "1.6 s pass before the offer";
  EXPECT_FALSE(saveMe->SaveMeLeft->Owner().ActiveInTree());
  EXPECT_TRUE(saveMe->SaveMeCenter->Owner().ActiveInTree());
  EXPECT_EQ(saveMe->SaveMeCenter->HeartsText->ActualText(), "1");
  EXPECT_EQ(Focus(), "SaveMeCenter");
  g.RunUntil([] { return false; }, 30);
  EXPECT_LT(saveMe->CutVal(), 0.95f) << "the timer runs down";
  Submit();
  ASSERT_GT(g.RunUntil([&] { return !Heroine().WaitingSave; }, 60), 0);
  EXPECT_FALSE(Heroine().IsDead);
  EXPECT_EQ(save.SaveMeCoins(), 2);
  EXPECT_EQ(save.SaveMeCount(), 1);

  // Set directly so the sums on the lose screen are known: 120 × 3 = 360.
  Heroine().Coins = 120;
  Die();
  // Also waits for the opening animation to end, so the back key meets a settled offer.
  ASSERT_GT(g.RunUntil([&] { return saveMe->Visible() && !saveMe->IsPlaying(); }, 200), 0);
  EXPECT_EQ(saveMe->SaveMeCenter->HeartsText->ActualText(), "2") << "the price doubles";
  Back();  // the back key declines
  ASSERT_GT(g.RunUntil([&] { return lose->Visible(); }, 60), 0);
  // The offer may still be on screen here, but only while it is hiding.
  EXPECT_FALSE(saveMe->Visible() && !saveMe->Hiding());
  EXPECT_EQ(save.SaveMeCoins(), 2) << "declining costs nothing";
  ASSERT_GT(g.RunUntil([&] { return lose->Finished(); }, 600), 60);
  EXPECT_EQ(lose->ScoreText->ActualText(), "360") << "120 coins at mission level 3";
  EXPECT_TRUE(lose->NewBest());
  // The best score takes the multiplied 360, while the jar takes the plain 120 coins.
  EXPECT_EQ(save.BestScore(), 360);
  EXPECT_EQ(save.PrizeCoins(), 120);
  EXPECT_EQ(Heroine().Coins, 0) << "the coins went into the jar";
  EXPECT_GT(lose->JarFirefliesShown(), 0);
  EXPECT_EQ(Focus(), "RestartButton");
  Submit();
  // The end of the old run is awaited first; Ready could still be true for the old game and would
  // end the second wait too soon.
  ASSERT_GT(g.RunUntil([&] { return !g.game().Started; }, 120), 0);
  ASSERT_GT(g.RunUntil([&] { return Ready(); }, 1200), 0);
  EXPECT_FALSE(lose->Visible() && !lose->Hiding());
  EXPECT_FALSE(Heroine().IsDead);
}

// Esc (or the controller's menu button) pauses a run, the back key then asks about leaving, and
// continue resumes; losing the window's focus pauses too; restart asks first.
TEST_P(DeathFlowTest, PauseAndResumeFromKeys) {
  if (GetParam().pad) {
    g.input.Frame({eng::InputEvent::Controller(E::ControllerConnected, 4, "Pad", "Xbox One")});
    g.engine.Controllers().AssignJoystick(4);
  }
  ASSERT_GT(g.RunUntil([&] { return Ready(); }, 1500), 0);
  g.game().StartRun();
  g.RunUntil([] { return false; }, 10);
  PauseView* pause = View<PauseView>("PauseView");
  GuiView* exit = View<GuiView>("ConfirmExit");
  GuiView* restart = View<GuiView>("ConfirmRestart");
  ASSERT_TRUE(pause && exit && restart);

  Back();
  EXPECT_TRUE(pause->Visible());
  EXPECT_TRUE(GameTime::Paused());
  EXPECT_EQ(Focus(), "Continue");
  // Gives PassesLeft time to reach 0 before the back key is pressed again.
  g.RunUntil([] { return false; }, 40);
  EXPECT_EQ(pause->PassesLeft(), 0);
  Back();  // the pause screen lets the key through to the exit question
  EXPECT_TRUE(exit->Visible());
  EXPECT_EQ(Focus(), "NoButton");
  // On the exit question the back key counts as No: the question closes and the game does not
  // quit.
  Back();
  g.RunUntil([] { return false; }, 30);
  EXPECT_FALSE(exit->Visible());
  EXPECT_FALSE(g.engine.QuitRequested());

  // Focus is placed by hand, so Submit presses Continue wherever the closed question left the
  // focus.
  Gui::Instance().UpdateFocus(pause->Continue.Get(), false);
  Submit();
  g.RunUntil([] { return false; }, 30);
  EXPECT_FALSE(pause->Visible());
  EXPECT_FALSE(GameTime::Paused());

  g.input.Frame({eng::InputEvent::Host(E::FocusLost)});
  g.input.Frame();
  EXPECT_TRUE(pause->Visible()) << "losing focus pauses";
  EXPECT_TRUE(GameTime::Paused());
  Gui::Instance().UpdateFocus(pause->Restart.Get(), false);
  Submit();
  EXPECT_TRUE(restart->Visible());
  Submit();  // focus is on No
  g.RunUntil([] { return false; }, 30);
  EXPECT_FALSE(restart->Visible());
  EXPECT_TRUE(g.game().Started) << "No keeps the run";
}

// Gives names such as Input/DeathFlowTest.PauseAndResumeFromKeys/Keyboard, which can be used to
// run one device alone.
INSTANTIATE_TEST_SUITE_P(Input, DeathFlowTest,
                         testing::Values(Keys{"Keyboard", false}, Keys{"Controller", true}),
                         [](const testing::TestParamInfo<Keys>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace quarn::test
