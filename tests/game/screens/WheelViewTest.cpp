#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "game/core/GameVars.hpp"
#include "game/effects/GameArt.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButtonFace.hpp"
#include "game/gui/GuiPainter.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/GuiTextLayout.hpp"
#include "game/gui/Localization.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/screens/WheelView.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

// The main game with its GUI up, touched through the screen like a player.
struct WheelSession {
  explicit WheelSession(int seed = 1, int width = 1080, int height = 1920)
      : g(seed, [](SaveGame& s) { s.SetTutorialComplete(true); }, nullptr, {}, {width, height}) {
    EXPECT_GT(
        g.RunUntil([&] { return Game::HasInstance() && g.game().Ready() && Gui::Instance().Ready(); }, 1500),
        0);
    // Touches reach the GUI once the game services have answered at start-up.
    EXPECT_GT(g.RunUntil([] { return Gui::Instance().Enabled(); }, 1200), 0);
    wheel = Gui::Views().Get<WheelView>("WheelView");
  }
  void Tap(GuiButton& button) {
    const eng::Vec3 p =
        Gui::Instance().GuiCamera->WorldToScreenPoint(button.Owner().GetTransform().Position());
    g.input.Frame({Finger(eng::InputEventType::TouchDown, {p.x, p.y})});
    g.input.Frame({Finger(eng::InputEventType::TouchUp, {p.x, p.y})});
  }
  MainGame g;
  WheelView* wheel = nullptr;
};

TEST(WheelView, ASpinGrantsTheChosenPrizeStartsTheRunAndPlayClosesTheWheel) {
  for (int seed : {1, 2, 3, 4}) {
    WheelSession s(seed);
    ASSERT_TRUE(s.wheel) << "the wheel's screen is loaded with the GUI";
    const eng::DateTime opened = s.g.engine.WallClock().Now();
    s.wheel->ShowAnimated();
    EXPECT_NEAR((SaveGame::Instance().NextLuckyTime() - opened).TotalSeconds(),
                GameVars::LuckyTimeCooldown.TotalSeconds(), 1.0);
    EXPECT_FALSE(s.g.game().Started);
    s.g.input.Frames(2);
    s.Tap(*s.wheel->SpinButton());
    ASSERT_TRUE(s.wheel->Spinning());
    s.g.input.Frames(60 * 4);
    EXPECT_TRUE(s.wheel->Spinning()) << "a spin lasts eight seconds";
    EXPECT_FALSE(s.g.game().Started);
    s.g.input.Frames(60 * 4 + 10);
    ASSERT_FALSE(s.wheel->Spinning());
    const std::string prize(s.wheel->LastSpin().Prize());
    EXPECT_TRUE(s.g.game().Started) << prize;
    if (prize == "Chicken") {
      EXPECT_TRUE(s.g.game().Chicken.Get()) << "seed " << seed;
    } else {
      ItemDef* item = s.g.game().GetItem(prize);
      ASSERT_TRUE(item && s.g.game().Digger.Get());
      EXPECT_TRUE(item->IsActive(*s.g.game().Digger.Get())) << prize;
    }
    EXPECT_TRUE(s.wheel->Visible()) << "the reward stays up over the started run";
    s.Tap(*s.wheel->RestartButton());
    s.g.input.Frames(2);
    EXPECT_FALSE(s.wheel->Visible());
    EXPECT_TRUE(s.g.game().Started);
  }
}

void Shoot(eng::Engine& engine, eng::SdlRenderer& renderer, const std::string& name) {
  engine.GetGraphics().Render(renderer);
  std::vector<uint32_t> argb;
  int width = 0, height = 0;
  ASSERT_TRUE(renderer.ReadPixels(argb, width, height));
  std::vector<uint8_t> rgba(argb.size() * 4);
  for (size_t i = 0; i < argb.size(); ++i) {
    rgba[i * 4 + 0] = uint8_t(argb[i] >> 16);
    rgba[i * 4 + 1] = uint8_t(argb[i] >> 8);
    rgba[i * 4 + 2] = uint8_t(argb[i]);
    rgba[i * 4 + 3] = 255;
  }
  std::filesystem::create_directories("gui-shots");
  EXPECT_TRUE(renderer.WriteImage("gui-shots/" + name + ".png", width, height, rgba.data()));
}

// Every text of the screen fits the plate or button it sits on, and the screen's width.
void ExpectTextsFit(eng::SceneObject& o, eng::Vec2 box, const std::string& where) {
  eng::Vec2 inner = box;
  if (const GuiButtonFace* f = o.Get<GuiButtonFace>()) inner = f->Size;
  if (const eng::BoxCollider2D* c = o.Get<eng::BoxCollider2D>(); c && o.Get<GuiButton>()) inner = c->Size;
  for (eng::SceneObject* child : o.Children())
    if (const GuiPanel* p = child->Get<GuiPanel>(); p && child->Name() == "Plate") inner = p->Size;
  if (const GuiText* t = o.Get<GuiText>(); t && o.ActiveInTree()) {
    const eng::Vec2 size = t->TextSize(Gui::Instance().Painter().Text());
    EXPECT_LE(size.x, inner.x) << where << " " << o.Name();
    EXPECT_LE(size.y, inner.y) << where << " " << o.Name();
  }
  for (eng::SceneObject* child : o.Children()) ExpectTextsFit(*child, inner, where);
}

TEST(WheelView, PicturesOfTheWheelInEnglishAndArabicWithEveryTextInsideItsPlate) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    WheelSession s(3, w, h);
    ASSERT_TRUE(s.wheel);
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::CreateOffscreen(w, h, s.g.engine.Text());
    GameArt::Prepare(s.g.engine);
    s.g.engine.GetGraphics().Bind(*renderer);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    s.wheel->ShowAnimated();
    for (const char* language : {"English", "Arabic"}) {
      ASSERT_TRUE(Gui::Instance().Texts().SetLanguage(language));
      s.g.input.Frames(2);
      ExpectTextsFit(s.wheel->Owner(), {8.6f, 15}, std::string(language) + " " + size);
      Shoot(s.g.engine, *renderer, "wheel-" + std::string(language) + "-" + size + "");
    }
    s.Tap(*s.wheel->SpinButton());
    s.g.input.Frames(60 * 3);
    Shoot(s.g.engine, *renderer, "wheel-spinning-" + size + "");
    s.g.input.Frames(60 * 6);
    for (const char* language : {"English", "Arabic"}) {
      ASSERT_TRUE(Gui::Instance().Texts().SetLanguage(language));
      s.g.input.Frames(2);
      ExpectTextsFit(s.wheel->Owner(), {8.6f, 15}, std::string(language) + " reward " + size);
      Shoot(s.g.engine, *renderer, "wheel-reward-" + std::string(language) + "-" + size + "");
    }
  }
}

}  // namespace
}  // namespace quarn::test
