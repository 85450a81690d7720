#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/audio/Mixer.hpp"
#include "engine/input/ControllerMap.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/GameTime.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/GuiToggle.hpp"
#include "game/gui/Localization.hpp"
#include "game/screens/PauseView.hpp"
#include "game/screens/SettingsView.hpp"
#include "tests/game/screens/ScreenSession.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace quarn::test {
namespace {

using E = eng::InputEventType;

bool Ready() {
  return Game::HasInstance() && Game::Instance().Ready() && Gui::Instance().Ready() &&
         Gui::Instance().Enabled();
}

std::string Focus() {
  GuiView* f = Gui::Instance().FocusView();
  return f ? f->Owner().Name() : "none";
}

const GuiText* LabelOf(const eng::SceneObject& o) {
  for (const eng::SceneObject* c : o.Children()) {
    if (const GuiText* t = c->Get<GuiText>(); t && c->Name() == "Label") return t;
    if (const GuiText* t = LabelOf(*c)) return t;
  }
  return nullptr;
}

float Volume(eng::Engine& engine, const char* name) {
  float v = 1234;
  EXPECT_TRUE(engine.AudioMixer().GetFloat(name, v)) << name;
  return v;
}

// A run in the main game with the GUI up, touched and pressed like a player would.
struct Session {
  explicit Session(const std::string& saveDir = {})
      : g(
            3, [](SaveGame& s) { s.SetTutorialComplete(true); }, nullptr, saveDir) {
    EXPECT_GT(g.RunUntil([] { return Ready(); }, 1500), 0);
    settings = Gui::Views().Get<SettingsView>("SettingsView");
    pause = Gui::Views().Get<PauseView>("PauseView");
  }
  void Tap(GuiButton& button) {
    TapButton(g, button);
    g.input.Frames(2);
  }
  void Press(bool pad, eng::Key key, eng::PadButton button) {
    if (pad) {
      g.input.Frame({eng::InputEvent::Pad(E::PadButtonDown, 4, button)});
      g.input.Frame({eng::InputEvent::Pad(E::PadButtonUp, 4, button)});
    } else {
      g.input.Frame({eng::InputEvent::KeyEvent(E::KeyDown, key)});
      g.input.Frame({eng::InputEvent::KeyEvent(E::KeyUp, key)});
    }
    g.input.Frames(2);
  }
  // Opens the settings from a paused run: Esc pauses (the pause button shows with the in-run
  // buttons), then a touch on the pause screen's settings.
  void OpenSettingsByTouch() {
    g.game().StartRun();
    g.input.Frames(10);
    Press(false, eng::Key::Escape, eng::PadButton::B);
    ASSERT_TRUE(pause->Visible());
    Tap(*pause->Options);
    ASSERT_TRUE(settings->Visible());
  }
  MainGame g;
  SettingsView* settings = nullptr;
  PauseView* pause = nullptr;
};

// The switches drive the mixer at once, the language changes every text on screen at once, and all
// three are found again after the game is closed and opened on the same save folder.
TEST(SettingsFlow, SwitchesAndLanguageApplyAtOnceAndSurviveARestart) {
  SaveTempDir dir;
  {
    Session s(dir.Path().string());
    ASSERT_TRUE(s.settings && s.pause);
    s.OpenSettingsByTouch();
    ASSERT_TRUE(s.settings->Visible());
    EXPECT_EQ(Focus(), "Leaderboards");
    eng::Engine& engine = s.g.engine;
    EXPECT_EQ(Volume(engine, Game::MusicVolume), 0.0f);

    s.Tap(*s.settings->Music);
    EXPECT_FALSE(SaveGame::Instance().Music());
    EXPECT_FALSE(s.settings->Music->Toggle);
    EXPECT_EQ(Volume(engine, Game::MusicVolume), eng::Mixer::SilentDb);
    s.Tap(*s.settings->Music);  // twice leaves it as it was
    EXPECT_TRUE(SaveGame::Instance().Music());
    EXPECT_EQ(Volume(engine, Game::MusicVolume), 0.0f);
    s.Tap(*s.settings->SFX);
    EXPECT_FALSE(SaveGame::Instance().SFX());
    EXPECT_EQ(Volume(engine, Game::UiSfxVolume), eng::Mixer::SilentDb);

    Localization& texts = Gui::Instance().Texts();
    for (int i = 0; i < 3 && texts.CurrentLanguage() != "Arabic"; ++i) s.Tap(*s.settings->Language);
    ASSERT_EQ(texts.CurrentLanguage(), "Arabic");
    s.g.input.Frames(2);
    const GuiText* label = LabelOf(s.pause->Continue->Owner());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), texts.TranslateIn("Arabic", "UI.Continue"))
        << "the screen below follows at once";
    // Right to left, music comes first on the right; a tap where it now stands still reaches it.
    EXPECT_GT(s.settings->Music->Owner().GetTransform().Position().x,
              s.settings->SFX->Owner().GetTransform().Position().x);
    EXPECT_LT(s.settings->Discord->Owner().GetTransform().Position().x, 0) << "the links row too";
    s.Tap(*s.settings->Music);
    EXPECT_FALSE(SaveGame::Instance().Music());
    s.Tap(*s.settings->Music);
    EXPECT_TRUE(SaveGame::Instance().Music());

    s.Press(false, eng::Key::Escape, eng::PadButton::B);
    EXPECT_FALSE(s.settings->Visible());
    EXPECT_EQ(Focus(), "Options") << "the focus goes back to the button that opened the settings";
    EXPECT_TRUE(s.pause->Visible());
  }
  Session again(dir.Path().string());
  ASSERT_TRUE(again.settings);
  EXPECT_EQ(Gui::Instance().Texts().CurrentLanguage(), "Arabic");
  EXPECT_TRUE(again.settings->Music->Toggle);
  EXPECT_FALSE(again.settings->SFX->Toggle);
  EXPECT_EQ(Volume(again.g.engine, Game::MusicVolume), 0.0f);
  EXPECT_EQ(Volume(again.g.engine, Game::UiSfxVolume), eng::Mixer::SilentDb);
}

struct Keys {
  const char* name;
  bool pad;
};
void PrintTo(const Keys& k, std::ostream* os) {
  *os << k.name;
}

class SettingsKeysTest : public testing::TestWithParam<Keys> {};

// A keyboard or controller player reaches the settings from the pause screen, moves to a switch,
// flips it and leaves with the back key.
TEST_P(SettingsKeysTest, ReachedAndWorkedWithoutTouch) {
  Session s;
  const bool pad = GetParam().pad;
  if (pad) {
    s.g.input.Frame({eng::InputEvent::Controller(E::ControllerConnected, 4, "Pad", "Xbox One")});
    s.g.engine.Controllers().AssignJoystick(4);
  }
  s.g.game().StartRun();
  s.g.input.Frames(10);
  s.Press(pad, eng::Key::Escape, eng::PadButton::B);
  ASSERT_TRUE(s.pause->Visible());
  ASSERT_EQ(Focus(), "Continue");
  for (int i = 0; i < 4 && Focus() != "Options"; ++i) s.Press(pad, eng::Key::Down, eng::PadButton::DPadDown);
  ASSERT_EQ(Focus(), "Options");
  s.Press(pad, eng::Key::Enter, eng::PadButton::A);
  ASSERT_TRUE(s.settings->Visible());
  EXPECT_EQ(Focus(), "Leaderboards");
  for (int i = 0; i < 5 && Focus() != "Music" && Focus() != "SFX"; ++i)
    s.Press(pad, eng::Key::Up, eng::PadButton::DPadUp);
  ASSERT_TRUE(Focus() == "Music" || Focus() == "SFX") << Focus();
  const bool music = Focus() == "Music";
  s.Press(pad, eng::Key::Enter, eng::PadButton::A);
  EXPECT_FALSE(music ? SaveGame::Instance().Music() : SaveGame::Instance().SFX());
  s.Press(pad, eng::Key::Escape, eng::PadButton::B);
  EXPECT_FALSE(s.settings->Visible());
  EXPECT_TRUE(s.pause->Visible());
  EXPECT_TRUE(GameTime::Paused());
}

INSTANTIATE_TEST_SUITE_P(Input, SettingsKeysTest,
                         testing::Values(Keys{"Keyboard", false}, Keys{"Controller", true}),
                         [](const testing::TestParamInfo<Keys>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace quarn::test
