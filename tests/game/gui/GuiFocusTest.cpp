#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ControllerMap.hpp"
#include "game/gui/GuiButton.hpp"
#include "tests/game/gui/GuiKit.hpp"

namespace {
using E = eng::InputEventType;
using quarn::Gui;
using quarn::GuiButton;
using quarn::GuiView;

// A 3 x 3 grid of buttons, named by row and column ("b11" in the middle), in one screen.
class GuiFocusTest : public testing::Test {
 protected:
  GuiFocusTest() {
    screen = &kit.Make("screen", nullptr, {0, 0, 1}, {9, 16});
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        const std::string name = "b" + std::to_string(r) + std::to_string(c);
        GuiButton& b = kit.Make<GuiButton>(name, &screen->Owner(), {float(c - 1) * 2.5f, float(1 - r) * 2, 0},
                                           {2, 1.5f});
        b.Click = [this, name] { clicks += name + " "; };
        buttons.push_back(&b);
      }
    screen->Show();
    kit.gui->FocusChanged.Subscribe([this](GuiView* v) { changes += v ? v->Owner().Name() + " " : "none "; });
  }
  std::string Focus() const {
    const GuiView* f = kit.gui->FocusView();
    return f ? f->Owner().Name() : "none";
  }
  void Press(eng::PadButton b) {
    kit.Events({eng::InputEvent::Pad(E::PadButtonDown, 4, b)});
    kit.Events({eng::InputEvent::Pad(E::PadButtonUp, 4, b)});
  }

  quarn::test::GuiKit kit;
  GuiView* screen = nullptr;
  std::vector<GuiButton*> buttons;
  std::string clicks, changes;
};

TEST_F(GuiFocusTest, DirectionsMoveAcrossTheGridAndStopAtItsEdges) {
  kit.Events({eng::InputEvent::Controller(E::ControllerConnected, 4, "Pad", "Xbox One")});
  kit.engine.Controllers().AssignJoystick(4);
  struct Step {
    eng::PadButton pad;
    const char* focus;
  };
  // From no focus the search starts at the screen's centre, where the middle button sits: it lies in
  // no cone, so the first move goes to a neighbour of the middle.
  const Step steps[] = {
      {eng::PadButton::DPadRight, "b12"}, {eng::PadButton::DPadRight, "b12"},  // no wrap at the edge
      {eng::PadButton::DPadUp, "b02"},    {eng::PadButton::DPadUp, "b02"},
      {eng::PadButton::DPadLeft, "b01"},  {eng::PadButton::DPadLeft, "b00"},
      {eng::PadButton::DPadLeft, "b00"},  {eng::PadButton::DPadDown, "b10"},
      {eng::PadButton::DPadDown, "b20"},  {eng::PadButton::DPadDown, "b20"},
  };
  for (const Step& s : steps) {
    Press(s.pad);
    EXPECT_EQ(Focus(), s.focus);
  }
  EXPECT_EQ(changes, "b12 b02 b01 b00 b10 b20 ");
  Press(eng::PadButton::A);  // submit presses the focused button
  EXPECT_EQ(clicks, "b20 ");
  kit.Key(eng::Key::Space);
  EXPECT_EQ(clicks, "b20 b20 ");
}

TEST_F(GuiFocusTest, HiddenAndCoveredButtonsAreSkipped) {
  for (int i : {2, 5, 8}) buttons[size_t(i)]->Owner().SetActive(false);  // the right column is gone
  // b10 lies under a nearer panel button that covers it whole.
  GuiButton& cover = kit.Make<GuiButton>("cover", &screen->Owner(), {-2.5f, 0, -1}, {3, 2});
  cover.Focusable = false;
  kit.gui->UpdateFocus(buttons[4], false);
  kit.gui->SelectRight();
  EXPECT_EQ(Focus(), "b11");  // nothing to the right any more
  kit.gui->SelectLeft();
  EXPECT_EQ(Focus(), "b00");  // b10, the nearest, is covered; the cover itself cannot take focus
  kit.gui->SelectDown();
  EXPECT_EQ(Focus(), "b20");  // straight down past the covered one
}

// Each dialog closes on the back key while it is open, the inner one first.
class Dialog : public eng::ComponentOf<Dialog, GuiView> {
 public:
  bool HandlesMenuButton() override { return Visible(); }
  bool OnMenuButton() override {
    Hide();
    return true;
  }
  static void Describe(eng::TypeBuilder<Dialog>& t) { t.Name("Dialog").Base<GuiView>(); }
};

TEST_F(GuiFocusTest, TheBackKeyClosesTheInnermostViewThenOffersTheExit) {
  Dialog& outer = kit.Make<Dialog>("outer", nullptr, {0, 0, -1}, {8, 8});
  Dialog& inner = kit.Make<Dialog>("inner", &outer.Owner(), {0, 0, -2}, {4, 4});
  GuiButton& ok = kit.Make<GuiButton>("ok", &inner.Owner(), {0, 0, -3}, {2, 1});
  GuiView& confirm = kit.Make("ConfirmExit", nullptr, {0, 0, -5}, {6, 3});
  kit.gui->Registry().Register("ConfirmExit", confirm);
  outer.Show();
  inner.Show();
  kit.gui->UpdateFocus(&ok, false);
  kit.gui->Load();
  kit.engine.RunUntil([&] { return kit.gui->Ready(); }, 10);
  kit.Key(eng::Key::Escape);
  EXPECT_FALSE(inner.Visible());
  EXPECT_TRUE(outer.Visible());
  kit.Key(eng::Key::Escape);
  EXPECT_FALSE(outer.Visible());
  EXPECT_FALSE(confirm.Visible());
  kit.Key(eng::Key::Escape);  // nothing handles it: the exit confirmation comes up
  EXPECT_TRUE(confirm.Visible());
  kit.Key(eng::Key::Escape);  // and stays
  EXPECT_TRUE(confirm.Visible());
}

}  // namespace
