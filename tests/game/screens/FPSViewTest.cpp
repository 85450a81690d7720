#include <gtest/gtest.h>

#include "game/debug/DebugOptions.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/FPSView.hpp"
#include "tests/game/screens/ScreenSession.hpp"

namespace quarn::test {
namespace {

// The counter starts with its reading hidden; a tap on its button shows the reading, which follows the
// frames of real time (the test clock steps 1/60 s a frame), and a second tap hides it again. Hidden
// views count nothing.
TEST(FPSView, TheButtonTogglesAReadingOfTheRealFrameRate) {
  ScreenSession<FPSView> s("FPSView");
  ASSERT_NE(s.view, nullptr);
  FPSView& fps = *s.view;
  EXPECT_FALSE(fps.Visible());
  s.g.input.Frames(30);
  EXPECT_EQ(fps.FPS, 0) << "nothing is measured while the view is hidden";

  fps.Show();
  EXPECT_FALSE(fps.Text->Owner().ActiveInTree()) << "showing the view leaves the reading off";
  s.Tap(*fps.Button);
  EXPECT_TRUE(fps.TextShown());
  EXPECT_TRUE(fps.Text->Owner().ActiveInTree());
  s.g.input.Frames(2 * (FPSView::FramesPerReading + 1));
  EXPECT_EQ(fps.FPS, 60);
  EXPECT_EQ(fps.Text->ActualText(), "60 FPS");

  s.Tap(*fps.Button);
  EXPECT_FALSE(fps.TextShown());
  EXPECT_FALSE(fps.Text->Owner().ActiveInTree());
  EXPECT_TRUE(fps.Visible()) << "the button stays";
}

// The developer panel's "ShowFrameRate" puts the counter up and takes it away again.
TEST(FPSView, TheDeveloperActionShowsAndHidesTheCounter) {
  ScreenSession<FPSView> s("FPSView");
  ASSERT_NE(s.view, nullptr);
  DebugOptions options(s.g.engine);
  options.ShowFrameRate();
  EXPECT_TRUE(s.view->Visible());
  options.ShowFrameRate();
  EXPECT_FALSE(s.view->Visible());
}

}  // namespace
}  // namespace quarn::test
