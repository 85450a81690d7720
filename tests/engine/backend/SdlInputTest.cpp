/*
 * Pushes hand-made SDL events into the queue and checks what SdlInput makes of them once they
 * reach InputState and ControllerMap. In a frame, Poll turns the queue into InputEvents, then both
 * consumers begin a new frame and apply the same list, so pressed and released answers belong to
 * that frame. The controller test uses a second SdlInput and an SDL virtual joystick instead of
 * queued events.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlInput.hpp"
#include "engine/input/ControllerMap.hpp"
#include "engine/input/InputState.hpp"

namespace eng {
namespace {

class SdlInputTest : public testing::Test {
 protected:
  void SetUp() override {
    // Hints go first so that they are in force when SDL starts.
    SdlInput::SetHints();
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    // Drops whatever start-up left in the queue, so a test sees its own events.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_Quit(); }

  void Frame() {
    events.clear();
    input.Poll(events);
    // BeginFrame comes before Apply on both consumers: the last frame's edges have to go before
    // new ones arrive.
    state.BeginFrame();
    state.Apply(events);
    map.BeginFrame();
    map.Apply(events);
  }
  // x and y are fractions of the window from 0 to 1, counted from the top left, as SDL reports
  // touches. Mouse events below use whole pixels instead.
  static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void PushMouse(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_TOUCH_MOUSEID marks a click that SDL made up from a touch; the tests use 0 for a real
    // mouse.
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void PushKey(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }

  // Supplies the 540 x 960 screen and 96 dpi that the first test expects and that touch positions
  // are scaled to.
  SdlInput input{nullptr, SdlInputConfig{96.0f, 540, 960, ""}};
  std::vector<InputEvent> events;
  // Starts with values unlike the config's, so the first test can tell that the size and dpi came
  // from the poll.
  InputState state{1, 1, 0};
  ControllerMap map;
};

TEST_F(SdlInputTest, TouchesAndKeysReachTheSnapshotAndTouchesNeverClick) {
  Frame();  // the first poll reports the screen
  EXPECT_EQ(state.Snapshot().ScreenWidth(), 540);
  EXPECT_EQ(state.Snapshot().Dpi(), 96.0f);

  // SDL's finger ids can be large, and are mapped to small ones from 0 up. The position becomes
  // 0.5 * 540 = 270 across and (1 - 0.25) * 960 = 720 up.
  PushFinger(SDL_FINGERDOWN, 90001, 0.5f, 0.25f);
  PushMouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 270, 240);  // what SDL would synthesise from it
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
  Frame();
  // Kept across later frames: it refers to the live snapshot, which the Frame calls below update.
  const Input& in = state.Snapshot();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.Touches()[0].fingerId, 0);
  EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(in.Touches()[0].position, (Vec2{270, 720}));  // from the bottom-left
  EXPECT_FALSE(in.MouseButtonDown(0));
  EXPECT_TRUE(in.GetKeyDown(Key::A));
  EXPECT_TRUE(map.GetButtonDown(int(ControllerAction::Left)));

  // This finger lands before the first one lifts, so small id 0 is still taken and it gets 1. The
  // lifted touch stays in the list for this frame, with phase Ended.
  PushFinger(SDL_FINGERDOWN, 77, 0.0f, 0.0f);
  PushFinger(SDL_FINGERUP, 90001, 0.5f, 0.5f);
  PushMouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 270, 480);
  PushMouse(SDL_MOUSEBUTTONDOWN, 0, 10, 20);  // a real mouse
  PushKey(SDL_KEYUP, SDL_SCANCODE_A);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  Frame();
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(in.Touches()[1].fingerId, 1);
  EXPECT_EQ(in.Touches()[1].position, (Vec2{0, 960}));
  EXPECT_TRUE(in.MouseButtonDown(0));
  // The position is the pixel's centre, measured from the bottom: 10 + 0.5 across and 960 - 20 -
  // 0.5 = 939.5 up.
  EXPECT_EQ(in.MousePosition(), (Vec2{10.5f, 939.5f}));
  EXPECT_TRUE(in.GetKeyUp(Key::A));
  EXPECT_TRUE(map.GetButtonDown(int(ControllerAction::Submit)));

  PushFinger(SDL_FINGERDOWN, 555, 0.1f, 0.1f);  // the freed small id is handed out again
  Frame();
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.Touches()[1].fingerId, 0);
}

TEST_F(SdlInputTest, WindowEventsBecomePauseFocusAndQuit) {
  const auto push = [](Uint32 type, Uint8 windowEvent) {
    SDL_Event e{};
    e.type = type;
    // The second argument matters for SDL_WINDOWEVENT alone; other types pass 0.
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
  };
  // Takes the first poll's screen report out of the way before the events under test.
  Frame();
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  push(SDL_APP_WILLENTERBACKGROUND, 0);  // the same pause, reported twice
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  push(SDL_QUIT, 0);
  Frame();
  std::vector<InputEventType> types;
  for (const auto& e : state.HostEvents()) types.push_back(e.type);
  // Six events go in and five come out, since the second pause is swallowed while the app is
  // already paused.
  const std::vector<InputEventType> expected = {InputEventType::AppPause, InputEventType::FocusLost,
                                                InputEventType::AppResume, InputEventType::FocusGained,
                                                InputEventType::Quit};
  EXPECT_EQ(types, expected);
}

TEST_F(SdlInputTest, VirtualControllerConnectsPressesTheSixActionsAndDisconnects) {
  SdlInput pads(nullptr, SdlInputConfig{});
  std::vector<std::string> seen;
  map.AddConnectedListener([&](const JoystickInfo& j) {
    seen.push_back("connected " + j.name);
    // Assigning from within the callback gives the pad to the player in the same frame it
    // connects, as PlayerJoystickCount checks below.
    map.AssignJoystick(j.id);
  });
  map.AddAboutToDisconnectListener([&](const JoystickInfo&) { seen.push_back("leaving"); });
  map.AddDisconnectedListener([&](const JoystickInfo&) { seen.push_back("disconnected"); });

  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test Pad";
  // Returns a device index, or a negative value on failure. The joystick opened from it below is
  // the handle used to set buttons and axes.
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* joystick = SDL_JoystickOpen(device);
  ASSERT_NE(joystick, nullptr);

  const auto frame = [&] {
    events.clear();
    pads.Poll(events);
    map.BeginFrame();
    map.Apply(events);
  };
  frame();
  ASSERT_EQ(map.JoystickCount(), 1);
  EXPECT_EQ(map.PlayerJoystickCount(), 1);

  const std::vector<std::pair<SDL_GameControllerButton, ControllerAction>> table = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ControllerAction::Left},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ControllerAction::Right},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, ControllerAction::Up},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ControllerAction::Down},
      {SDL_CONTROLLER_BUTTON_B, ControllerAction::Back},
      {SDL_CONTROLLER_BUTTON_A, ControllerAction::Submit},
  };
  // Press and release are set in separate frames, so each edge can be seen in its own frame.
  for (const auto& [button, action] : table) {
    SDL_JoystickSetVirtualButton(joystick, button, 1);
    frame();
    EXPECT_TRUE(map.GetButtonDown(int(action))) << "button " << button;
    SDL_JoystickSetVirtualButton(joystick, button, 0);
    frame();
    EXPECT_TRUE(map.GetButtonUp(int(action))) << "button " << button;
  }
  // SDL's Y axis grows downwards, so the far negative end is up.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // stick pushed up
  frame();
  EXPECT_TRUE(map.GetButtonDown(int(ControllerAction::Up)));

  // The stick is still held up when the pad goes away, so the release of Up expected below has to
  // come from the disconnection.
  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(device);
  frame();
  EXPECT_EQ(map.JoystickCount(), 0);
  EXPECT_TRUE(map.GetButtonUp(int(ControllerAction::Up)));
  const std::vector<std::string> expected = {"connected Test Pad", "leaving", "disconnected"};
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace eng
