#include <gtest/gtest.h>

#include "engine/input/Touch.hpp"
#include "engine/loop/Engine.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/DialogScenes.hpp"
#include "game/screens/GameCenterDisabledView.hpp"
#include "game/screens/ScreenScenes.hpp"
#include "game/screens/SettingsView.hpp"
#include "tests/game/gui/GuiKit.hpp"

namespace quarn::test {
namespace {

// With the game services off (no game controller has switched them on), the settings hide the
// sign-in, and the leaderboards button tells the player why there is nothing to show; the notice
// closes with its back button, leaving the settings open.
TEST(GameCenterDisabled, TheSettingsExplainThatTheServicesAreOff) {
  GuiKit kit;
  ScreenScenes::RegisterTypes(kit.engine);
  SaveGame::Bind(kit.engine.GetPrefs(), kit.engine.WallClock());
  ASSERT_TRUE(DialogScenes::Build(kit.engine, "SettingsView"));
  ASSERT_TRUE(DialogScenes::Build(kit.engine, "GameCenterDisabled"));
  kit.script.Frames(2);
  // Built outside their scenes, the screens are found among all views rather than in their slots.
  SettingsView* settings = nullptr;
  GameCenterDisabledView* notice = nullptr;
  for (const auto& v : kit.gui->Registry().All()) {
    if (auto* s = dynamic_cast<SettingsView*>(v.Get())) settings = s;
    if (auto* n = dynamic_cast<GameCenterDisabledView*>(v.Get())) notice = n;
  }
  ASSERT_TRUE(settings && notice);
  kit.gui->Registry().Register("GameCenterDisabled", *notice);
  settings->ShowAnimated();
  kit.script.Frame();
  EXPECT_FALSE(settings->GooglePlayContainer->ActiveInTree());

  const eng::Vec3 at = settings->Leaderboards->Owner().GetTransform().Position();
  kit.Touch(eng::InputEventType::TouchDown, at);
  kit.Touch(eng::InputEventType::TouchUp, at);
  kit.script.Frame();
  ASSERT_TRUE(notice->Visible());
  EXPECT_EQ(kit.gui->FocusView(), notice->BackButton.Get());
  EXPECT_TRUE(notice->HandlesMenuButton()) << "the back key closes it too";
  const eng::Vec3 back = notice->BackButton->Owner().GetTransform().Position();
  kit.Touch(eng::InputEventType::TouchDown, back);
  kit.Touch(eng::InputEventType::TouchUp, back);
  kit.script.Frame();
  EXPECT_FALSE(notice->Visible());
  EXPECT_TRUE(settings->Visible());
  SaveGame::Reset();
}

}  // namespace
}  // namespace quarn::test
