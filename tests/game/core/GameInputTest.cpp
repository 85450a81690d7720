/*
 * Feeds scripted raw key, pad and controller events to an engine and checks which direction flags
 * GameInput raises, how long they last and what switches it off. The shared fixture puts a Gui, a
 * GameInput and a recording component into one engine; each scripted frame appends one reading,
 * and the tests compare the latest. Further tests cover controller assignment and logging, and the
 * menus and prompts that keep input disabled. Keys stay held from one frame to the next, so the
 * order of events within a test matters.
 */
#include "game/core/GameInput.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "game/core/CoreTypes.hpp"
#include "game/gui/Gui.hpp"
#include "tests/game/core/InputScript.hpp"

namespace {
using E = eng::InputEventType;
using eng::InputEvent;
using quarn::GameInput;

// Records the flags at each stage of a frame: the heroine's slot (-50), late and the next frame.
class Reader : public eng::ComponentOf<Reader> {
 public:
  std::vector<std::string> seen;
  std::string late;
  // One entry is added per frame, so the last entry belongs to the frame that has just run.
  void OnFrame() override { seen.push_back(Text()); }
  void OnLateFrame() override { late = Text(); }
  // Letters come out in the fixed order L, R, U, D, whatever order the presses arrived in.
  static std::string Text() {
    const GameInput& in = GameInput::Instance();
    return std::string(in.Left ? "L" : "") + (in.Right ? "R" : "") + (in.Up ? "U" : "") +
           (in.Down ? "D" : "");
  }
  static void Describe(eng::TypeBuilder<Reader>& t) { t.Name("Reader").Base<eng::Component>(); }
};

class GameInputTest : public testing::Test {
 protected:
  explicit GameInputTest(eng::EngineConfig config = {}) : engine(config) {
    quarn::RegisterCoreTypes(engine);
    // The slot has to come after GameInput's -100, or the recorder would read the flags before
    // this frame's events had raised them.
    engine.SetExecutionOrder(eng::TypeOf<Reader>(), {-50, 0});
    gui = &engine.CreateObject("Gui").Add<quarn::Gui>();
    input = &engine.CreateObject("GameInput").Add<GameInput>();
    reader = &engine.CreateObject("Reader").Add<Reader>();
  }
  // The frame runs before the read, so the list has an entry by the time back() is called.
  std::string FrameWith(std::vector<InputEvent> events) {
    script.Frame(std::move(events));
    return reader->seen.back();
  }

  // Members are destroyed in reverse order: the script detaches itself from the engine while the
  // engine still exists, and the log outlives both.
  eng::TestLog log;
  eng::Engine engine;
  quarn::test::InputScript script{engine};
  quarn::Gui* gui = nullptr;
  GameInput* input = nullptr;
  Reader* reader = nullptr;
};

TEST_F(GameInputTest, KeysAndPadsRaiseThisFramesFlagsOnlyOnPress) {
  script.Frame({InputEvent::Controller(E::ControllerConnected, 4, "Pad", "Xbox One")});
  struct Case {
    const char* name;
    std::vector<InputEvent> events;
    const char* flags;
  };
  // The cases share one engine and build on each other. The second passes only because the first
  // left the left arrow down, and the third then releases it.
  const std::vector<Case> cases = {
      {"left arrow", {InputEvent::KeyEvent(E::KeyDown, eng::Key::Left)}, "L"},
      {"held key does not repeat", {}, ""},
      {"released", {InputEvent::KeyEvent(E::KeyUp, eng::Key::Left)}, ""},
      {"W is up", {InputEvent::KeyEvent(E::KeyDown, eng::Key::W)}, "U"},
      {"pad d-pad down", {InputEvent::Pad(E::PadButtonDown, 4, eng::PadButton::DPadDown)}, "D"},
      {"pad right and key left together",
       {InputEvent::Pad(E::PadButtonDown, 4, eng::PadButton::DPadRight),
        InputEvent::KeyEvent(E::KeyDown, eng::Key::A)},
       "LR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FrameWith(c.events), c.flags);
    EXPECT_EQ(reader->late, c.flags);  // still set late in the frame
    EXPECT_EQ(Reader::Text(), "");     // cleared once the frame is over
  }
}

TEST_F(GameInputTest, OnScreenControlsSetFlagsUntilTheEndOfTheFrame) {
  script.Frame();
  // These calls fall between two frames, so the flags must survive into the next frame and be
  // cleared only when it ends.
  input->MoveDown();
  input->MoveLeft();
  script.Frame();
  EXPECT_EQ(reader->seen.back(), "LD");
  EXPECT_EQ(Reader::Text(), "");
  script.Frame();
  EXPECT_EQ(reader->seen.back(), "");
}

TEST_F(GameInputTest, DisabledInputIgnoresControllers) {
  script.Frame();
  input->SetEnabled(false);
  EXPECT_EQ(FrameWith({InputEvent::KeyEvent(E::KeyDown, eng::Key::Right)}), "");
  input->SetEnabled(true);
  // Right was never released, so a different key is pressed here. The result is D alone, which
  // shows that the key held since the disabled time is not raised late.
  EXPECT_EQ(FrameWith({InputEvent::KeyEvent(E::KeyDown, eng::Key::Down)}), "D");
}

TEST_F(GameInputTest, ControllersAreAssignedAndTheirComingsAndGoingsLogged) {
  script.Frame();
  script.Frame({InputEvent::Controller(E::ControllerConnected, 7, "Pad", "Xbox One")});
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Info, "A controller was connected! Name = Pad Id = 7 Type = Xbox One"));
  EXPECT_TRUE(engine.Controllers().IsAssigned(7));
  script.Frame({InputEvent::Controller(E::ControllerDisconnected, 7, "Pad", "Xbox One")});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info,
                           "A controller is being disconnected! Name = Pad Id = 7 Type = Xbox One"));
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Info, "A controller was disconnected! Name = Pad Id = 7 Type = Xbox One"));
  EXPECT_EQ(engine.Controllers().PlayerJoystickCount(), 0);

  // Once the input object is gone nothing listens any more.
  engine.Destroy(input->Owner());
  // The log still holds the messages for controller 7, so a new id is needed to tell whether this
  // connection was heard.
  script.Frame({InputEvent::Controller(E::ControllerConnected, 8, "Pad", "Xbox One")});
  EXPECT_FALSE(log.Contains(eng::LogLevel::Info, "Id = 8"));
}

// The fixture is not used because the controller has to be connected before GameInput exists.
// Adding the component assigns nothing; its first frame does.
TEST(GameInputStart, ControllersConnectedBeforeTheFirstFrameJoinThePlayer) {
  eng::TestLog log;
  eng::Engine engine;
  quarn::RegisterCoreTypes(engine);
  quarn::test::InputScript script(engine);
  engine.FeedEvents({InputEvent::Controller(E::ControllerConnected, 2, "Pad", "PS4")});
  engine.CreateObject("GameInput").Add<GameInput>();
  EXPECT_FALSE(engine.Controllers().IsAssigned(2));
  script.Frame();
  EXPECT_TRUE(engine.Controllers().IsAssigned(2));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Joysticks connected: 1"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Player joysticks: 1"));
}

eng::EngineConfig TvBox() {
  eng::EngineConfig c;
  c.profile.os = eng::TargetOs::AndroidTv;
  c.profile.touchSupported = false;
  return c;
}

// The profile goes through the base constructor because the engine receives its configuration when
// it is built.
class TvInputTest : public GameInputTest {
 protected:
  TvInputTest() : GameInputTest(TvBox()) {}
};

TEST_F(TvInputTest, AMenuHoldingAllTouchesKeepsGameInputOff) {
  gui->Load();
  ASSERT_TRUE(engine.RunUntil([&] { return gui->Ready(); }, 10));
  quarn::GuiView& menu = engine.CreateObject("Menu").Add<quarn::GuiView>();
  gui->SetOnlyTouchView(&menu);
  EXPECT_TRUE(gui->Active());
  EXPECT_FALSE(input->Enabled());
  // An explicit request to enable is refused while the menu holds the touches.
  input->SetEnabled(true);
  EXPECT_FALSE(input->Enabled());
  EXPECT_EQ(FrameWith({InputEvent::KeyEvent(E::KeyDown, eng::Key::Left)}), "");

  gui->SetOnlyTouchView(nullptr);
  // Releasing the touches turns input back on by itself, without another SetEnabled call.
  EXPECT_TRUE(input->Enabled());
  EXPECT_EQ(FrameWith({InputEvent::KeyEvent(E::KeyDown, eng::Key::Down)}), "D");
}

TEST_F(GameInputTest, AMenuOnATouchDeviceLeavesGameInputOn) {
  gui->Load();
  ASSERT_TRUE(engine.RunUntil([&] { return gui->Ready(); }, 10));
  gui->SetOnlyTouchView(&engine.CreateObject("Menu").Add<quarn::GuiView>());
  EXPECT_FALSE(gui->Active());
  EXPECT_TRUE(input->Enabled());
}

}  // namespace

namespace {

TEST_F(GameInputTest, TheRateUsPromptKeepsGameInputOffWhileItShows) {
  quarn::GuiView& rateUs = engine.CreateObject("RateUs").Add<quarn::GuiView>();
  gui->Registry().Register("RateUs", rateUs);
  rateUs.Show();
  input->SetEnabled(true);
  EXPECT_FALSE(input->Enabled());
  rateUs.Hide();
  // Unlike the menu case above, the test asks for input again once the prompt is hidden, and this
  // time the request is granted.
  input->SetEnabled(true);
  EXPECT_TRUE(input->Enabled());
}

}  // namespace
