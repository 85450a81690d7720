/*
 * Builds screen scenes one at a time, fills them with fixed sample values, writes a picture of
 * each and checks where its texts lie. Both tests walk the same path: a new PictureKit for each
 * size and scene, the scene's build, one frame, then for each language the switch, the pose, the
 * picture and the text check. The two languages share one view, so a pose runs twice on the same
 * objects and has to set its values outright instead of building on what it finds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/render/Graphics.hpp"
#include "game/effects/GameArt.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiButtonFace.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/gui/GuiPainter.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/Localization.hpp"
#include "game/gui/TextSource.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/BuySaveMePackViewOLD.hpp"
#include "game/screens/ComboView.hpp"
#include "game/screens/InGameMissionCompleteView.hpp"
#include "game/screens/InGameStatsView.hpp"
#include "game/screens/ItemGetView.hpp"
#include "game/screens/LoseMissionsView.hpp"
#include "game/screens/LoseView.hpp"
#include "game/screens/MissionText.hpp"
#include "game/screens/MissionsView.hpp"
#include "game/screens/PauseView.hpp"
#include "game/screens/RunScreens.hpp"
#include "game/screens/SaveMeButton.hpp"
#include "game/screens/SaveMePackButtonOLD.hpp"
#include "game/screens/SaveMeView.hpp"
#include "game/screens/ScreenScenes.hpp"
#include "game/screens/StartView.hpp"
#include "tests/game/screens/ScreenSession.hpp"

namespace quarn::test {
namespace {

// Each screen of a run's end and of its pauses, laid out as a player sees it, shot in English and
// Arabic at both phone sizes into "screen-shots" beside the test binary; every text shown must fit
// inside the plate it sits on (a button's face, the screen's card, else the screen).
class ScreenPictureTest : public testing::Test {
 protected:
  // Puts a screen into the state worth looking at.
  static void Pose(const std::string& name, GuiView& view) {
    view.Show();
    // The view's type picks the branch, and a view of none of these types is only shown. The name
    // matters just for LoseView, which has two poses of one type.
    if (auto* v = dynamic_cast<SaveMeView*>(&view)) {
      v->SaveMeCenter->Owner().SetActive(false);
      v->SaveMeLeft->ConfigureAd();
      v->SaveMeRight->ConfigureHearts(4);
      v->SaveMeCoinsText->SetInteger("c", 7);
      v->TimerText->SetInteger("t", 3);
    } else if (auto* p = dynamic_cast<BuySaveMePackViewOLD*>(&view)) {
      const SaveMePackOLD packs[] = {{5, 1, 0}, {20, 2, 10}, {50, 3, 25}};
      for (int i = 0; i < 3; ++i) p->PackButtons[size_t(i)]->Setup(packs[i]);
      p->Body->SetInteger("missing", 3);
    } else if (auto* l = dynamic_cast<LoseView*>(&view)) {
      // Saved numbers go in before the two update calls, which take no value themselves. The score
      // set below equals the saved best, 360.
      SaveGame::Instance().SetPrizeCoins(420);
      SaveGame::Instance().SetBestScore(360);
      l->UpdatePrizeCounter();
      l->UpdateBestScoreText();
      l->SetScoreText(360);
      l->CompleteButton->Owner().SetActive(false);
      l->MultiplierContainer->SetActive(false);
      l->NewBestContainer->SetActive(false);
      // The two LoseView poses are opposites: "LoseView-banner" shows the ad banner and hides the
      // best score and the buttons, the plain one does the reverse.
      l->BestContainer->SetActive(name != "LoseView-banner");
      l->SaveMesText->Owner().SetActive(false);
      l->FlowFireflies->SetActive(false);
      l->WatchAdBannerContainer->SetActive(name == "LoseView-banner");
      l->Buttons->SetActive(name != "LoseView-banner");
      l->WatchAdText->SetInteger("num", 120);
    } else if (auto* pause = dynamic_cast<PauseView*>(&view)) {
      pause->Background->Color.a = 215;
    }
  }
};

TEST_F(ScreenPictureTest, EveryScreenInEnglishAndArabicAtBothSizes) {
  std::vector<std::string> poses = ScreenScenes::Names();
  // An extra pose, not a scene of its own; it is built from the LoseView scene.
  poses.push_back("LoseView-banner");
  // Both sizes have the same 9:16 shape, so they differ in pixel scale alone.
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    for (const std::string& pose : poses) {
      PictureKit shot(w, h);
      // "LoseView-banner" has its dash at 8, which leaves "LoseView"; without a dash, find gives
      // npos and substr keeps the whole name.
      const std::string scene = pose.substr(0, pose.find('-'));
      ASSERT_TRUE(ScreenScenes::Build(shot.kit.engine, scene));
      shot.kit.script.Frame();
      GuiView* view = shot.View();
      ASSERT_NE(view, nullptr);
      for (const char* language : {"English", "Arabic"}) {
        ASSERT_TRUE(shot.kit.gui->Texts().SetLanguage(language));
        Pose(pose, *view);
        // Pose, language and size together keep the names apart, as in
        // "LoseView-banner-Arabic-540x960", and the same name is passed to the text check.
        const std::string name = pose + "-" + language + "-" + std::to_string(w) + "x" + std::to_string(h);
        shot.Write(name);
        ExpectTextsOnPlates(shot.kit.gui->Painter().Text(), view->Owner(), name);
      }
    }
  }
}

// The run's own screens, posed the way a player meets them: the missions of level 3 with one done.
void PoseRunScreen(const std::string& pose, GuiView& view, std::array<MissionStatus, 3>& missions) {
  view.Show();
  // Refilled in place on each call, so pointers to these elements from an earlier pose stay valid.
  // The counts read 3 of 3, 2 of 5 and 0 of 1.
  missions = {MissionStatus{{MissionType::BreakWheelbarrows, 3}, 3, true, false},
              MissionStatus{{MissionType::StepOnEnemy, 5}, 2, false, false},
              MissionStatus{{MissionType::KillAllEnemiesInLevel, 1}, 0, false, false}};
  // Shared by the two screens that list missions. Each line is handed a pointer into the caller's
  // array, which must therefore outlive this function: frames and drawing follow after it returns.
  auto fill = [&](const std::array<eng::Ref<MissionText>, 3>& lines) {
    std::array<MissionText*, 3> raw{};
    for (size_t i = 0; i < 3; ++i) {
      raw[i] = lines[i].Get();
      raw[i]->SetMissionStatus(&missions[i]);
      raw[i]->ShowIncomplete();
    }
    // Sizing takes the three lines together while all are in their incomplete look; only then is
    // the first one switched to complete.
    MissionText::CenterAndSize(raw, 0.5f);
    raw[0]->ShowComplete();
  };
  if (auto* m = dynamic_cast<MissionsView*>(&view)) {
    m->LevelText->SetInteger("level", 3);
    m->SetCompleteMessage->SetActive(false);
    m->AllCompleteMessage->SetActive(false);
    fill(m->MissionTexts);
  } else if (auto* l = dynamic_cast<LoseMissionsView*>(&view)) {
    l->RankText->SetInteger("rank", 3);
    l->AllCompleteMessage->SetActive(false);
    fill(l->Missions);
  } else if (auto* s = dynamic_cast<InGameStatsView*>(&view)) {
    s->CoinsText->SetInteger("c", 1234);
    s->IncrementCoinsText->SetInteger("c", 20);
    s->IncrementCoinsText->Owner().SetActive(true);
  } else if (auto* c = dynamic_cast<ComboView*>(&view)) {
    c->ComboText->SetInteger("n", 3);
  } else if (auto* i = dynamic_cast<ItemGetView*>(&view)) {
    i->IconTemplate->Sprite = "CoinMagnetIcon";
    i->PowerUpsIcon->SetActive(false);
  } else if (auto* p = dynamic_cast<InGameMissionCompleteView*>(&view)) {
    // Term and number both describe the second mission, whose target is 5; change them together.
    p->Text->SetLocalizedKey(MissionText::Term(missions[1].Mission));
    p->Text->SetInteger("C", 5);
  }
  if (pose == "TutorialView") {
    // A hint shows only while its sequence plays: the picture is taken half-way through one.
    view.Play("SwipeDown");
    // The sequence is started first and then moved to its frame. The check below keeps a picture
    // without the hint from passing unnoticed.
    view.FindSequence("SwipeDown")->SetFrame(11);
    EXPECT_TRUE(view.Owner().Child("SwipeDown")->ActiveInTree()) << "the hint is up";
  }
}

TEST_F(ScreenPictureTest, TheRunsScreensInEnglishAndArabicAtBothSizes) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    for (const std::string& scene : RunScreens::Names()) {
      PictureKit shot(w, h);
      ASSERT_TRUE(RunScreens::Build(shot.kit.engine, scene));
      shot.kit.script.Frame();
      GuiView* view = shot.View();
      ASSERT_NE(view, nullptr);
      // Declared outside the language loop because the mission lines still point into it while the
      // second language is set, before the next pose refills it.
      std::array<MissionStatus, 3> missions;
      for (const char* language : {"English", "Arabic"}) {
        ASSERT_TRUE(shot.kit.gui->Texts().SetLanguage(language));
        PoseRunScreen(scene, *view, missions);
        // Unlike the test above, a frame runs between the pose and the picture.
        shot.kit.script.Frame();
        const std::string name = scene + "-" + language + "-" + std::to_string(w) + "x" + std::to_string(h);
        shot.Write(name);
        ExpectTextsOnPlates(shot.kit.gui->Painter().Text(), view->Owner(), name);
      }
    }
  }
}

}  // namespace
}  // namespace quarn::test
