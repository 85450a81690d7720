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
#include "game/screens/SaveMeButton.hpp"
#include "game/screens/SaveMeView.hpp"
#include "game/screens/ScreenScenes.hpp"
#include "game/screens/SettingsView.hpp"
#include "tests/game/gui/GuiKit.hpp"

namespace quarn::test {
namespace {

// The settings and the small dialogs, and the offer's countdown dial part-way down, as a player sees
// them in each of the game's languages at both phone sizes ("screen-shots" beside the test binary);
// every text shown must fit the badge, button or card it sits on.
class DialogPictureTest : public testing::Test {
 protected:
  struct Shot {
    GuiKit kit;
    std::unique_ptr<eng::SdlRenderer> renderer;
    explicit Shot(int w, int h) : kit(Config(w, h)) {
      renderer = eng::SdlRenderer::CreateOffscreen(w, h, kit.engine.Text());
      GameArt::Prepare(kit.engine);
      kit.engine.GetGraphics().Bind(*renderer);
      ScreenScenes::RegisterTypes(kit.engine);
      SaveGame::Bind(kit.engine.GetPrefs(), kit.engine.WallClock());
    }
    ~Shot() { SaveGame::Reset(); }
    static eng::EngineConfig Config(int w, int h) {
      eng::EngineConfig c;
      c.screenWidth = w;
      c.screenHeight = h;
      return c;
    }
    void Write(const std::string& name) {
      kit.script.Frame();
      kit.engine.GetGraphics().Render(*renderer);
      std::vector<uint32_t> argb;
      int width = 0, height = 0;
      ASSERT_TRUE(renderer->ReadPixels(argb, width, height));
      std::vector<uint8_t> rgba(argb.size() * 4);
      for (size_t i = 0; i < argb.size(); ++i) {
        rgba[i * 4 + 0] = uint8_t(argb[i] >> 16);
        rgba[i * 4 + 1] = uint8_t(argb[i] >> 8);
        rgba[i * 4 + 2] = uint8_t(argb[i]);
        rgba[i * 4 + 3] = 255;
      }
      std::filesystem::create_directories("screen-shots");
      EXPECT_TRUE(renderer->WriteImage("screen-shots/" + name + ".png", width, height, rgba.data()));
    }
  };

  struct Box {
    float x0, y0, x1, y1;
    bool Holds(const Box& b) const { return b.x0 >= x0 && b.x1 <= x1 && b.y0 >= y0 && b.y1 <= y1; }
  };
  static Box Around(eng::Vec3 c, eng::Vec2 s) {
    return {c.x - s.x / 2, c.y - s.y / 2, c.x + s.x / 2, c.y + s.y / 2};
  }

  // The nearest enclosing badge, button face or card of a text.
  static Box Plate(const eng::SceneObject& text) {
    for (const eng::SceneObject* o = text.Parent(); o; o = o->Parent())
      for (const eng::SceneObject* c : o->Children()) {
        if (const auto* face = c->Get<GuiButtonFace>(); face && c != &text)
          return Around(c->GetTransform().Position(), face->Size);
        if (const auto* card = c->Get<GuiPanel>();
            card && (c->Name() == "Card" || c->Name() == "Badge") && c->ActiveInTree())
          return Around(c->GetTransform().Position(), card->Size);
      }
    return Around({0, 0, 0}, {9, 16});
  }

  static int ExpectTextsFit(Shot& shot, const eng::SceneObject& root, const std::string& where) {
    GuiTextLayout& layout = shot.kit.gui->Painter().Text();
    int texts = 0;
    std::vector<const eng::SceneObject*> stack{&root};
    while (!stack.empty()) {
      const eng::SceneObject* o = stack.back();
      stack.pop_back();
      for (const eng::SceneObject* c : o->Children())
        if (c->ActiveInTree()) stack.push_back(c);
      const GuiText* t = o->Get<GuiText>();
      if (!t || t->Text().empty()) continue;
      ++texts;
      const eng::Vec2 size = t->TextSize(layout);
      const Box text = Around(o->GetTransform().Position(), size);
      const Box plate = Plate(*o);
      EXPECT_TRUE(plate.Holds(text)) << where << ": \"" << t->Text() << "\" (" << o->Name() << ") spans "
                                     << text.x0 << ".." << text.x1 << " x " << text.y0 << ".." << text.y1
                                     << ", its plate " << plate.x0 << ".." << plate.x1 << " x " << plate.y0
                                     << ".." << plate.y1;
    }
    return texts;
  }

  // Every part a player can come across is shown, the switches one on and one off.
  static void Pose(GuiView& view) {
    view.Show();
    if (auto* s = dynamic_cast<SettingsView*>(&view)) {
      s->AdsContainer->SetActive(true);
      s->RestorePurchasesContainer->SetActive(true);
      s->GooglePlayContainer->SetActive(true);
      s->Music->SetToggle(true);
      s->SFX->SetToggle(false);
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
      Shot shot(w, h);
      ASSERT_TRUE(DialogScenes::Build(shot.kit.engine, scene) || ScreenScenes::Build(shot.kit.engine, scene));
      shot.kit.script.Frame();
      GuiView* view = shot.kit.gui->Registry().All().back().Get();
      ASSERT_NE(view, nullptr);
      for (const char* language : {"English", "Spanish", "Arabic"}) {
        ASSERT_TRUE(shot.kit.gui->Texts().SetLanguage(language));
        Pose(*view);
        const std::string name = scene + "-" + language + "-" + std::to_string(w) + "x" + std::to_string(h);
        shot.Write(name);
        EXPECT_GT(ExpectTextsFit(shot, view->Owner(), name), 0) << name;
      }
    }
  }
}

// The dial's lit sector shrinks with the share left and never leaves its disc.
TEST_F(DialogPictureTest, TheCountdownDialTakesOnlyItsOwnFloat) {
  Shot shot(540, 960);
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
