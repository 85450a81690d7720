/*
 * Sends touches and mouse events through the kit's input path and checks which view gets them.
 * Probes and buttons append a word to one shared log as they are called, so a single string
 * comparison covers both the receivers and their order. The fixture is built anew for each test,
 * which therefore starts with an empty log and no held touch. Positions are in world units, and a
 * smaller z is nearer to the camera.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.hpp"
#include "game/core/GameInput.hpp"
#include "game/gui/GuiButton.hpp"
#include "tests/game/gui/GuiKit.hpp"

namespace {
using E = eng::InputEventType;
using quarn::GuiButton;
using quarn::GuiView;

// A view that writes down what reached it and accepts touches when told to.
class Probe : public eng::ComponentOf<Probe, GuiView> {
 public:
  bool Accept = true;
  // Belongs to the fixture. Both handlers write through it without a null check, so it must be set
  // before the first touch arrives, as MakeProbe does.
  std::string* log = nullptr;
  bool OnTouchBegan(int, eng::Vec3) override {
    *log += Owner().Name() + ".began ";
    // A refusing probe takes no grab, which leaves the touch free for the parent that is asked
    // next.
    if (Accept) quarn::Gui::Instance().GrabTouch(*this, 1);
    return Accept;
  }
  bool OnTouchEnded(int, eng::Vec3, bool inside) override {
    *log += Owner().Name() + (inside ? ".ended-in " : ".ended-out ");
    return Accept;
  }
  static void Describe(eng::TypeBuilder<Probe>& t) { t.Name("Probe").Base<GuiView>(); }
};

class GuiRoutingTest : public testing::Test {
 protected:
  Probe& MakeProbe(const char* name, eng::SceneObject* parent, eng::Vec3 at, eng::Vec2 size, bool accept) {
    Probe& p = kit.Make<Probe>(name, parent, at, size);
    p.Accept = accept;
    p.log = &log;
    return p;
  }
  // The button covers 0.75 units to either side of its centre and 0.5 above and below; the touch
  // points in the tests rely on this. The callbacks keep the name as a bare pointer, so it has to
  // outlive the button, as a string literal does.
  GuiButton& MakeButton(const char* name, eng::SceneObject* parent, eng::Vec3 at) {
    GuiButton& b = kit.Make<GuiButton>(name, parent, at, {1.5f, 1});
    b.Down = [this, name] { log += std::string(name) + ".Down "; };
    b.Click = [this, name] { log += std::string(name) + ".Click "; };
    b.Up = [this, name] { log += std::string(name) + ".Up "; };
    return b;
  }
  quarn::test::GuiKit kit;
  std::string log;
};

TEST_F(GuiRoutingTest, TheNearestViewTakesTheTouchAndARefusalAsksItsParentNotTheViewBehind) {
  Probe& screen = MakeProbe("screen", nullptr, {0, 0, 0}, {8, 8}, true);
  MakeProbe("behind", nullptr, {0, 0, 1}, {8, 8}, true);
  // The badge is nearest, at z -1, and is asked first. It refuses, so its parent gets the touch,
  // and the badge hears nothing of the end.
  MakeProbe("badge", &screen.Owner(), {0, 0, -1}, {2, 2}, false);
  screen.Show();
  kit.Touch(E::TouchDown, {0, 0, 0});
  kit.Touch(E::TouchUp, {0, 0, 0});
  EXPECT_EQ(log, "badge.began screen.began screen.ended-out ");
  EXPECT_FALSE(kit.gui->IsGrabbingAny());
}

TEST_F(GuiRoutingTest, AButtonSlidOffGetsItsEndOutsideAndFiresNoClick) {
  GuiButton& button = MakeButton("play", nullptr, {0, 2, 0});
  Probe& other = MakeProbe("other", nullptr, {0, -3, 0}, {4, 2}, true);
  button.Show();
  other.Show();
  kit.Touch(E::TouchDown, {0, 2, 0});
  EXPECT_TRUE(button.Pressed());
  EXPECT_TRUE(kit.gui->IsGrabbing(button));
  // A second finger while the first is held is ignored entirely.
  kit.Touch(E::TouchDown, {0, -3, 0}, 2);
  // The first finger slides to the centre of the other view, which would accept a touch. The held
  // touch stays with the button all the same, so the log has no entry from "other".
  kit.Touch(E::TouchMove, {0, -3, 0});
  kit.Touch(E::TouchUp, {0, -3, 0});
  EXPECT_EQ(log, "play.Down play.Up ");
  EXPECT_FALSE(button.Pressed());

  log.clear();
  // Finger 2 was never lifted, yet a new finger can press the button: an ignored touch leaves
  // nothing held. The point is off centre by 0.5 and 0.2, still inside.
  kit.Touch(E::TouchDown, {0.5f, 2.2f, 0}, 3);
  kit.Touch(E::TouchUp, {0.5f, 2.2f, 0}, 3);
  EXPECT_EQ(log, "play.Down play.Click play.Up ");
}

TEST_F(GuiRoutingTest, OnlyTouchViewBlocksEverythingOutsideItsSubtree) {
  GuiView& dialog = kit.Make("dialog", nullptr, {0, 0, -2}, {6, 6});
  GuiButton& inside = MakeButton("yes", &dialog.Owner(), {0, 0, -3});
  // This button spans y 4.5 to 5.5 and the dialog ends at y 3, so the restriction blocks it and
  // not the dialog lying in front.
  GuiButton& outside = MakeButton("shop", nullptr, {0, 5, 0});
  dialog.Show();
  outside.Show();
  kit.gui->SetOnlyTouchView(&dialog);
  for (eng::Vec3 at : {eng::Vec3{0, 5, 0}, eng::Vec3{0, 0, 0}}) {
    kit.Touch(E::TouchDown, at);
    kit.Touch(E::TouchUp, at);
  }
  EXPECT_EQ(log, "yes.Down yes.Click yes.Up ");
  // The restriction is lifted first, so that the silence afterwards can come from the master
  // switch alone.
  kit.gui->SetOnlyTouchView(nullptr);
  kit.gui->SetEnabled(false);  // the master switch: nothing takes touches
  kit.Touch(E::TouchDown, {0, 5, 0});
  kit.Touch(E::TouchUp, {0, 5, 0});
  EXPECT_EQ(log, "yes.Down yes.Click yes.Up ");
  (void)inside;
}

TEST_F(GuiRoutingTest, TheMouseIsTouchZeroUntilARealTouchIsSeen) {
  MakeButton("play", nullptr, {0, 0, 0}).Show();
  const eng::Vec2 p = kit.Pixel({0, 0, 0});
  kit.Events({eng::InputEvent::Mouse(E::MouseDown, 0, p)});
  kit.Events({eng::InputEvent::Mouse(E::MouseUp, 0, p)});
  EXPECT_EQ(log, "play.Down play.Click play.Up ");
  // This touch is on screen but away from the button. It hits no view and still counts as a real
  // touch, after which the mouse is ignored.
  kit.Touch(E::TouchDown, {4, 7, 0});
  kit.Touch(E::TouchUp, {4, 7, 0});
  log.clear();
  kit.Events({eng::InputEvent::Mouse(E::MouseDown, 0, p)});
  kit.Events({eng::InputEvent::Mouse(E::MouseUp, 0, p)});
  EXPECT_EQ(log, "");
}

TEST_F(GuiRoutingTest, ASwipeStartingOnAButtonDoesNotMoveTheHeroine) {
  kit.engine.CreateObject("GameInput").Add<quarn::GameInput>();
  MakeButton("pause", nullptr, {0, 5, 0}).Show();
  kit.script.Frame();
  // Seven events, one per frame: a press, five moves and a release, 2.4 units to the left in
  // total.
  auto swipeLeft = [&](eng::Vec3 from) {
    for (int i = 0; i <= 6; ++i)
      kit.Touch(i == 0   ? E::TouchDown
                : i == 6 ? E::TouchUp
                         : E::TouchMove,
                {from.x - 0.4f * float(i), from.y, 0});
  };
  // Flags are cleared at the end of every frame, so they are read by a late reader below.
  struct LeftSeen : eng::ComponentOf<LeftSeen> {
    // Once set it stays set, so the swipe that must not count has to be tried before the one that
    // must.
    bool seen = false;
    void OnLateFrame() override { seen = seen || quarn::GameInput::Instance().Left; }
    static void Describe(eng::TypeBuilder<LeftSeen>& t) { t.Name("LeftSeen").Base<eng::Component>(); }
  };
  auto& seen = kit.engine.CreateObject("Seen").Add<LeftSeen>();
  swipeLeft({0.5f, 5, 0});
  EXPECT_FALSE(seen.seen);
  kit.script.Frames(2);
  swipeLeft({1, -2, 0});
  EXPECT_TRUE(seen.seen);
}

}  // namespace
