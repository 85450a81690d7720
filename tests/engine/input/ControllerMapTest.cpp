/*
 * Checks how key, pad button and stick events turn into player actions with down, held and up
 * states. Apply feeds events in order, and BeginFrame clears the down and up flags while held
 * actions stay, so several Apply calls without a BeginFrame count as one frame. An action can have
 * several sources at once. A pad drives the player once it has been assigned, which some tests do
 * from a connected listener while Apply is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ControllerMap.hpp"

namespace eng {
namespace {

using E = InputEventType;
using A = ControllerAction;

TEST(ControllerMapTest, KeysMapToTheSixActions) {
  const std::vector<std::pair<Key, A>> table = {
      {Key::Left, A::Left},   {Key::A, A::Left},       {Key::Right, A::Right},  {Key::D, A::Right},
      {Key::Up, A::Up},       {Key::W, A::Up},         {Key::Down, A::Down},    {Key::S, A::Down},
      {Key::Escape, A::Back}, {Key::Enter, A::Submit}, {Key::Space, A::Submit},
  };
  for (const auto& [key, action] : table) {
    // A fresh map per key keeps one key's held state from hiding the next one's press: Left and A
    // share an action.
    ControllerMap map;
    map.BeginFrame();
    map.Apply({InputEvent::KeyEvent(E::KeyDown, key)});
    for (int a = 0; a < ControllerActionCount; ++a)
      EXPECT_EQ(map.GetButtonDown(a), a == int(action)) << "key " << int(key) << " action " << a;
    map.BeginFrame();
    EXPECT_FALSE(map.GetButtonDown(int(action)));
    EXPECT_TRUE(map.GetButton(int(action)));
    map.Apply({InputEvent::KeyEvent(E::KeyUp, key)});
    EXPECT_TRUE(map.GetButtonUp(int(action)));
  }
}

TEST(ControllerMapTest, ActionIsUpOnlyWhenItsLastSourceLetsGo) {
  ControllerMap map;
  map.AddConnectedListener([&](const JoystickInfo& j) { map.AssignJoystick(j.id); });
  map.Apply({InputEvent::Controller(E::ControllerConnected, 7, "Pad", "Xbox One")});
  map.BeginFrame();
  map.Apply({InputEvent::KeyEvent(E::KeyDown, Key::Left),
             InputEvent::Pad(E::PadButtonDown, 7, PadButton::DPadLeft)});
  EXPECT_TRUE(map.GetButtonDown(int(A::Left)));
  map.BeginFrame();
  // The key lets go while the d-pad still holds Left, and the stick joins as another source before
  // the d-pad is released below.
  map.Apply({InputEvent::KeyEvent(E::KeyUp, Key::Left), InputEvent::Axis(7, PadAxis::LeftX, -0.9f)});
  EXPECT_FALSE(map.GetButtonUp(int(A::Left)));
  map.Apply({InputEvent::Pad(E::PadButtonUp, 7, PadButton::DPadLeft)});
  EXPECT_FALSE(map.GetButtonUp(int(A::Left)));  // the stick still holds it
  // Hysteresis: easing off to 0.4 keeps it held, 0.3 lets go.
  map.Apply({InputEvent::Axis(7, PadAxis::LeftX, -0.4f)});
  EXPECT_TRUE(map.GetButton(int(A::Left)));
  map.Apply({InputEvent::Axis(7, PadAxis::LeftX, -0.3f)});
  EXPECT_TRUE(map.GetButtonUp(int(A::Left)));
  EXPECT_FALSE(map.GetButton(int(A::Left)));
}

TEST(ControllerMapTest, OnlyAssignedPadsDriveThePlayer) {
  ControllerMap map;
  // No listener assigns pad 3, so it is connected but drives nothing yet.
  map.Apply({InputEvent::Controller(E::ControllerConnected, 3, "Pad", "PS4")});
  map.Apply({InputEvent::Pad(E::PadButtonDown, 3, PadButton::A)});
  EXPECT_FALSE(map.GetButton(int(A::Submit)));
  map.AssignJoystick(3);  // a button already held counts from the moment of assignment
  EXPECT_TRUE(map.GetButtonDown(int(A::Submit)));
  EXPECT_EQ(map.PlayerJoystickCount(), 1);
  map.RemoveJoystick(3);
  EXPECT_TRUE(map.GetButtonUp(int(A::Submit)));
  EXPECT_EQ(map.PlayerJoystickCount(), 0);
}

TEST(ControllerMapTest, ConnectAndDisconnectEventsInOrder) {
  ControllerMap map;
  std::vector<std::string> log;
  const auto record = [&](const char* what) {
    // what is captured by value because it is a parameter of the outer call, which has returned by
    // the time a listener runs; log and map are locals of the test and can be referenced.
    return [&, what](const JoystickInfo& j) {
      log.push_back(std::string(what) + " " + j.name + " " + std::to_string(j.id) + " " + j.type +
                    " listed=" + std::to_string(map.JoystickCount()));
    };
  };
  map.AddConnectedListener(record("connected"));
  map.AddAboutToDisconnectListener(record("leaving"));
  const int token = map.AddDisconnectedListener(record("disconnected"));
  map.AddConnectedListener([&](const JoystickInfo& j) { map.AssignJoystick(j.id); });

  map.Apply({InputEvent::Controller(E::ControllerConnected, 5, "Virtual", "Xbox 360")});
  map.Apply({InputEvent::Pad(E::PadButtonDown, 5, PadButton::B)});
  map.BeginFrame();
  // The event carries no name or type, so the text in the expected log comes from what the map
  // stored at connection. The leaving listener runs while the pad is still listed, the
  // disconnected one after it is gone.
  map.Apply({InputEvent::Controller(E::ControllerDisconnected, 5, "", "")});
  EXPECT_TRUE(map.GetButtonUp(int(A::Back)));  // a pad that leaves releases what it held
  EXPECT_EQ(map.JoystickCount(), 0);
  map.RemoveListener(token);
  // Both events arrive in one batch and are still reported in order; with its token removed, the
  // disconnected listener adds no sixth entry.
  map.Apply({InputEvent::Controller(E::ControllerConnected, 6, "Second", "PS5"),
             InputEvent::Controller(E::ControllerDisconnected, 6, "", "")});

  const std::vector<std::string> expected = {
      "connected Virtual 5 Xbox 360 listed=1", "leaving Virtual 5 Xbox 360 listed=1",
      "disconnected Virtual 5 Xbox 360 listed=0", "connected Second 6 PS5 listed=1",
      "leaving Second 6 PS5 listed=1"};
  EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace eng
