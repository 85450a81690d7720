/*
 * Opens the debug panel with F1 and taps its entries at their on-screen positions, so key
 * handling, touch routing and the actions are checked together. One action is recognised by the
 * warning it logs, the other by the error text the engine reports.
 */
#include "game/debug/DebugPanel.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.hpp"
#include "engine/input/Touch.hpp"
#include "tests/game/gui/GuiKit.hpp"

namespace {
using E = eng::InputEventType;

TEST(DebugPanelTest, F1OpensTheListOfActionsAndATapRunsOne) {
  eng::TestLog log;
  quarn::test::GuiKit kit;
  auto& panel = kit.engine.CreateObject("DebugPanel").Add<quarn::DebugPanel>();
  std::string unhandled;
  // Gathers what the engine reports as unhandled, so the crash action can be checked by its text
  // after the tap.
  kit.engine.OnUnhandledError.Subscribe([&](const std::string& what) { unhandled += what; });
  kit.Key(eng::Key::F1);
  ASSERT_TRUE(panel.IsOpen());
  eng::SceneObject& overlay = panel.Overlay()->Owner();
  for (const char* action :
       {"ResetConsent", "ClearSaveGame", "TestCrashReport", "TryHalloweenMode", "ShowFrameRate", "Close"})
    EXPECT_NE(overlay.Child(action), nullptr) << action;
  EXPECT_EQ(kit.gui->OnlyTouchView(), panel.Overlay());  // nothing else takes touches meanwhile

  const eng::Vec3 reset = overlay.Child("ResetConsent")->GetTransform().Position();
  kit.Touch(E::TouchDown, reset);
  kit.Touch(E::TouchUp, reset);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No consent manager to reset"));
  EXPECT_FALSE(panel.IsOpen());  // an action closes the panel before it runs

  // The first action closed the panel, so it's opened again and the next entry is looked up
  // through the overlay it has now.
  kit.Key(eng::Key::F1);
  const eng::Vec3 crash = panel.Overlay()->Owner().Child("TestCrashReport")->GetTransform().Position();
  kit.Touch(E::TouchDown, crash);
  kit.Touch(E::TouchUp, crash);
  EXPECT_NE(unhandled.find(quarn::DebugOptions::TestExceptionText), std::string::npos) << unhandled;
  EXPECT_EQ(kit.gui->OnlyTouchView(), nullptr);
}

}  // namespace
