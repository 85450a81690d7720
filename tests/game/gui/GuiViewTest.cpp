#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.hpp"
#include "engine/input/Touch.hpp"
#include "engine/platform/Utf16.hpp"
#include "game/gui/FTypeTextMeshEvent.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiScroll.hpp"
#include "game/gui/GuiText.hpp"
#include "tests/game/gui/GuiKit.hpp"

namespace {
using E = eng::InputEventType;
using quarn::GuiView;

// A screen with a panel and the standard sequences: a 6-frame intro that grows the panel and an outro of
// 3 frames whose event calls the screen back.
class Screen : public eng::ComponentOf<Screen, GuiView> {
 public:
  int updates = 0, hides = 0;
  void UpdateScoreText() { ++updates; }
  void Hide() override {
    GuiView::Hide();
    ++hides;
  }
  static void Describe(eng::TypeBuilder<Screen>& t) {
    t.Name("Screen").Base<GuiView>();
    t.Method("UpdateScoreText", &Screen::UpdateScoreText);
  }
};

class GuiViewTest : public testing::Test {
 protected:
  GuiViewTest() {
    kit.engine.RegisterType(eng::TypeOf<Screen>());
    screen = &kit.Make<Screen>("screen", nullptr, {0, 0, 0}, {8, 8}, [&](eng::SceneObject& o) {
      panel = &kit.engine.CreateObject("Panel", &o);
      title = &kit.engine.CreateObject("Title", &o).Add<quarn::GuiText>();
      AddSequence(o, "IntroSequence",
                  R"({"fps":30,"length":6,"tracks":[{"target":"Panel","prop":"scale",)"
                  R"("keys":[[0,[0.5,0.5,1],"QuadEaseOut"],[6,[1,1,1]]]}],)"
                  R"("events":[{"frame":0,"typeText":"Title","seconds":0.2}]})");
      AddSequence(o, "Outro", R"({"fps":30,"length":3,"events":[{"frame":3,"call":"UpdateScoreText"}]})");
    });
  }
  static void AddSequence(eng::SceneObject& parent, const char* name, const char* json) {
    auto& s = parent.GetEngine().CreateObject(name, &parent).Add<eng::Sequence>();
    s.Load(eng::Json::parse(json));
  }
  quarn::test::GuiKit kit;
  Screen* screen = nullptr;
  eng::SceneObject* panel = nullptr;
  quarn::GuiText* title = nullptr;
};

TEST_F(GuiViewTest, IntroAndOutroShowAndHideWithTheEndActionAfterTheLastFrame) {
  EXPECT_TRUE(screen->HasSequence("Intro"));
  EXPECT_TRUE(screen->HasSequence("Outro"));
  EXPECT_FALSE(screen->Visible());  // every screen starts hidden and registered
  EXPECT_FALSE(panel->ActiveSelf());
  ASSERT_FALSE(kit.gui->Registry().All().empty());
  title->SetText("Best <b>42</b>");
  screen->ShowAnimated();
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(screen->IsPlayingSequence("Intro"));
  kit.script.Frame();
  EXPECT_LT(panel->GetTransform().LocalScale().x, 1.0f);
  kit.script.Frames(14);  // 6 frames at 30 per second: 12 engine frames
  EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 1.0f);
  EXPECT_FALSE(screen->IsPlaying());
  EXPECT_EQ(title->Text(), "Best <b>42</b>");  // typing finished: the whole text is back

  screen->HideAnimated();
  screen->HideAnimated();  // a second call while hiding is ignored
  EXPECT_TRUE(screen->Hiding());
  EXPECT_FALSE(screen->TouchEnabled());
  int frames = 0;
  while (screen->Visible() && frames < 10) {
    kit.script.Frame();
    ++frames;
  }
  EXPECT_EQ(screen->updates, 1);  // the outro's event called the screen
  EXPECT_GE(frames, 7);           // 0.1 s to run out, the end action the frame after
  EXPECT_LE(frames, 8);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(screen->Hiding());
}

TEST_F(GuiViewTest, ShowingWhileHidingRunsThePendingHideFirst) {
  screen->ShowAnimated();
  kit.script.Frames(14);
  screen->HideAnimated();
  kit.script.Frame();
  const int hides = screen->hides;
  EXPECT_TRUE(screen->Hiding());
  screen->ShowAnimated();
  EXPECT_EQ(screen->hides, hides + 1);  // the outro was cut short and its hide ran
  EXPECT_TRUE(screen->Visible());
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FALSE(screen->Hiding());
  EXPECT_TRUE(screen->IsPlayingSequence("Intro"));
}

TEST_F(GuiViewTest, UnknownSequencesAreLoggedAndLeaveNoCurrentSequence) {
  eng::TestLog log;
  screen->Play("Combo");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Trying to play sequence Combo in screen"));
  EXPECT_FALSE(screen->IsPlaying());
}

TEST(TypewriterCut, ATagIsNeverShownHalfTyped) {
  const std::u16string text = u"Hi <b>you</b>!";
  struct Case {
    size_t n;
    const char* shown;
  } cases[] = {{2, "Hi"},
               {4, "Hi "},
               {5, "Hi "},
               {6, "Hi <b>"},
               {8, "Hi <b>yo"},
               {11, "Hi <b>you"},
               {14, "Hi <b>you</b>!"}};
  for (const Case& c : cases)
    EXPECT_EQ(eng::Utf16::ToUtf8(quarn::FTypeTextMeshEvent::Cut(text, c.n)), c.shown) << c.n;
}

TEST(GuiScrollTest, AFlingPastTheEndSpringsBack) {
  quarn::test::GuiKit kit;
  auto& list = kit.Make<quarn::GuiScroll>("list", nullptr, {0, 0, 0}, {6, 6}, [&](eng::SceneObject& o) {
    kit.engine.CreateObject("Content", &o);
  });
  list.Horizontal = false;
  list.ContentSize = {6, 12};  // six units more than the window shows
  list.Show();
  kit.script.Frame();
  float highest = 0;
  kit.Touch(E::TouchDown, {0, -2, 0});
  for (int i = 1; i <= 3; ++i) kit.Touch(E::TouchMove, {0, -2 + 1.2f * float(i), 0});
  kit.Touch(E::TouchUp, {0, 1.6f, 0});
  for (int i = 0; i < 120; ++i) {
    kit.script.Frame();
    highest = std::max(highest, list.Offset().y);
  }
  EXPECT_GT(highest, 6.0f);  // coasted beyond the end
  EXPECT_FLOAT_EQ(list.Offset().y, 6.0f);
  EXPECT_FALSE(list.Coasting());
  EXPECT_FLOAT_EQ(list.Content->GetTransform().LocalPosition().y, 6.0f);

  // Dragging past the top follows more and more slowly and stops 50 units beyond.
  struct Case {
    float v, d, expected;
  } cases[] = {{0, 1, 1}, {6, 1, 7}, {-1, -1, -1.9990134f}, {-50, -1, -50}, {-10, 2, -8}};
  for (const Case& c : cases)
    EXPECT_NEAR(list.Elastic(c.v, std::clamp(c.v, 0.0f, 6.0f), c.d), c.expected, 1e-4f);
}

}  // namespace

namespace {

// A button inside a scroll list: a small drag moves the list and keeps the press; past 0.05 inch the
// press ends without a click and the list takes the touch.
TEST(GuiScrollTest, AButtonHandsADragOverToItsList) {
  quarn::test::GuiKit kit;  // 420 dots per inch: 0.05 inch is 21 pixels
  quarn::GuiButton* button = nullptr;
  auto& list = kit.Make<quarn::GuiScroll>("list", nullptr, {0, 0, 0}, {6, 6}, [&](eng::SceneObject& o) {
    eng::SceneObject& content = kit.engine.CreateObject("Content", &o);
    button = &kit.Make<quarn::GuiButton>("item", &content, {0, 0, -1}, {4, 1});
  });
  int clicks = 0;
  button->Click = [&] { ++clicks; };
  list.Horizontal = false;
  list.ContentSize = {6, 20};
  list.Show();
  kit.script.Frame();
  const eng::Vec2 at = kit.Pixel({0, 0, 0});
  kit.Events({quarn::test::Finger(E::TouchDown, at)});
  kit.Events({quarn::test::Finger(E::TouchMove, {at.x, at.y + 17})});  // 0.04 inch
  kit.script.Frame();
  EXPECT_TRUE(button->Pressed());
  EXPECT_GT(list.Offset().y, 0.0f);  // the list follows already
  kit.Events({quarn::test::Finger(E::TouchMove, {at.x, at.y + 40})});
  kit.script.Frame();
  EXPECT_FALSE(button->Pressed());
  EXPECT_TRUE(kit.gui->IsGrabbing(list));
  kit.Events({quarn::test::Finger(E::TouchUp, {at.x, at.y + 40})});
  EXPECT_EQ(clicks, 0);
}

}  // namespace
