#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/render/Graphics.hpp"
#include "game/effects/GameArt.hpp"
#include "game/gui/GuiButtonFace.hpp"
#include "game/gui/GuiPainter.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/GuiRadial.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/GuiToggle.hpp"
#include "game/gui/Localization.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/DialogScenes.hpp"
#include "game/screens/FPSView.hpp"
#include "game/screens/SaveMeButton.hpp"
#include "game/screens/SaveMeView.hpp"
#include "game/screens/ScreenScenes.hpp"
#include "game/screens/SettingsView.hpp"
#include "tests/game/screens/ScreenSession.hpp"

namespace quarn::test {
namespace {

// The settings and the small dialogs, and the offer's countdown dial part-way down, as a player sees
// them in each of the game's languages at both phone sizes ("screen-shots" beside the test binary);
// every text shown must fit the badge, button or card it sits on.
class DialogPictureTest : public testing::Test {
 protected:
  // Every part a player can come across is shown, the switches one on and one off.
  static void Pose(GuiView& view) {
    view.Show();
    if (auto* s = dynamic_cast<SettingsView*>(&view)) {
      s->AdsContainer->SetActive(true);
      s->RestorePurchasesContainer->SetActive(true);
      s->GooglePlayContainer->SetActive(true);
      s->Music->SetToggle(true);
      s->SFX->SetToggle(false);
    } else if (auto* f = dynamic_cast<FPSView*>(&view)) {
      if (!f->TextShown()) f->ToggleText();
      f->Text->SetInteger("fps", 60);
    } else if (auto* v = dynamic_cast<SaveMeView*>(&view)) {
      v->SaveMeLeft->Owner().SetActive(false);
      v->SaveMeRight->Owner().SetActive(false);
      v->SaveMeCenter->ConfigureHearts(15);
      v->SaveMeCoinsText->SetInteger("c", 2);
      v->TimerText->SetInteger("t", 3);
      v->Timer->SetFloat(GuiRadial::CutValProperty, 0.4f);
    }
  }
};

TEST_F(DialogPictureTest, EveryDialogInEachLanguageAtBothSizes) {
  std::vector<std::string> scenes = DialogScenes::Names();
  scenes.push_back("SaveMeView");
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    for (const std::string& scene : scenes) {
      PictureKit shot(w, h);
      ASSERT_TRUE(DialogScenes::Build(shot.kit.engine, scene) || ScreenScenes::Build(shot.kit.engine, scene));
      shot.kit.script.Frame();
      GuiView* view = shot.View();
      ASSERT_NE(view, nullptr);
      for (const char* language : {"English", "Spanish", "Arabic"}) {
        ASSERT_TRUE(shot.kit.gui->Texts().SetLanguage(language));
        Pose(*view);
        const std::string name = scene + "-" + language + "-" + std::to_string(w) + "x" + std::to_string(h);
        shot.Write(name);
        EXPECT_GT(ExpectTextsOnPlates(shot.kit.gui->Painter().Text(), view->Owner(), name), 0) << name;
      }
    }
  }
}

// The dial's lit sector shrinks with the share left and never leaves its disc.
TEST_F(DialogPictureTest, TheCountdownDialTakesOnlyItsOwnFloat) {
  PictureKit shot(540, 960);
  GuiRadial& dial = shot.kit.engine.CreateObject("Dial").Add<GuiRadial>();
  EXPECT_TRUE(dial.SetFloat("_CutVal", 0.25f));
  EXPECT_FLOAT_EQ(dial.CutVal, 0.25f);
  EXPECT_TRUE(dial.SetFloat("_CutVal", 1.5f));
  EXPECT_FLOAT_EQ(dial.CutVal, 1.0f);
  EXPECT_TRUE(dial.SetFloat("_CutVal", -1));
  EXPECT_FLOAT_EQ(dial.CutVal, 0.0f);
  EXPECT_FALSE(dial.SetFloat("_Size", 0.5f));
  EXPECT_FLOAT_EQ(dial.CutVal, 0.0f);
}

}  // namespace
}  // namespace quarn::test
