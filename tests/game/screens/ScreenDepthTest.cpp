#include <gtest/gtest.h>

#include "game/core/GameTime.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/screens/ConfirmView.hpp"
#include "game/screens/PauseView.hpp"
#include "tests/game/screens/ScreenSession.hpp"

namespace quarn::test {
namespace {

// A question opened over the pause screen takes the tap on its own button, though a button of the
// pause screen lies right below it: no opens nothing behind it, and the pause stays.
TEST(ScreenDepth, ATapOnAQuestionStaysOnTheQuestion) {
  ScreenSession<PauseView> s("PauseView");
  ASSERT_NE(s.view, nullptr);
  PauseView& pause = *s.view;
  auto* restart = Gui::Views().Get<ConfirmView>("ConfirmRestart");
  auto* exit = Gui::Views().Get<ConfirmView>("ConfirmExit");
  GuiView* settings = Gui::Views().Get("SettingsView");
  ASSERT_TRUE(restart && exit && settings);
  s.g.game().StartRun();
  s.g.input.Frames(60);
  pause.Open();
  ASSERT_GT(s.g.RunUntil([&] { return !pause.IsPlaying(); }, 120), 0);

  s.Tap(*pause.Restart);
  ASSERT_GT(s.g.RunUntil([&] { return restart->Visible() && !restart->IsPlaying(); }, 120), 0);
  // Each question stands in front of the screens it opens over, in depth and in index.
  const float pauseZ = pause.Owner().GetTransform().Position().z;
  EXPECT_LT(restart->Owner().GetTransform().Position().z, pauseZ);
  EXPECT_LT(exit->Owner().GetTransform().Position().z, restart->Owner().GetTransform().Position().z);
  EXPECT_GT(exit->ZIndex, restart->ZIndex);
  EXPECT_GT(restart->ZIndex, pause.ZIndex);

  // The no button covers part of the pause screen's settings button.
  const eng::Aabb no = restart->NoButton->ColliderBounds(), options = pause.Options->ColliderBounds();
  ASSERT_TRUE(no.min.x < options.max.x && options.min.x < no.max.x && no.min.y < options.max.y &&
              options.min.y < no.max.y);
  s.Tap(*restart->NoButton);
  s.g.input.Frames(30);
  EXPECT_FALSE(restart->Visible() && !restart->Hiding());
  EXPECT_FALSE(settings->Visible()) << "the tap went through to the button behind";
  EXPECT_TRUE(pause.Visible());
  EXPECT_TRUE(GameTime::Paused());
}

}  // namespace
}  // namespace quarn::test
