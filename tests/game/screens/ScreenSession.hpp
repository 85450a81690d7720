#pragma once
// The main game with its GUI up, driven through the screen like a player, with pictures of the GUI
// and a check that every text fits the plate or button it sits on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiButtonFace.hpp"
#include "game/gui/GuiPainter.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/GuiTextLayout.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {

// The main game with its GUI up, touched through the screen like a player.
template <class View>
struct ScreenSession {
  explicit ScreenSession(const char* name, int seed = 1, int width = 1080, int height = 1920,
                         const std::function<void(SaveGame&)>& prepare = {})
      : g(seed,
          [&](SaveGame& s) {
            s.SetTutorialComplete(true);
            if (prepare) prepare(s);
          },
          nullptr, {}, {width, height}) {
    EXPECT_GT(
        g.RunUntil([&] { return Game::HasInstance() && g.game().Ready() && Gui::Instance().Ready(); }, 1500),
        0);
    // Touches reach the GUI once the game services have answered at start-up.
    EXPECT_GT(g.RunUntil([] { return Gui::Instance().Enabled(); }, 1200), 0);
    view = Gui::Views().Get<View>(name);
  }
  void Tap(GuiButton& button) {
    const eng::Vec3 p =
        Gui::Instance().GuiCamera->WorldToScreenPoint(button.Owner().GetTransform().Position());
    g.input.Frame({Finger(eng::InputEventType::TouchDown, {p.x, p.y})});
    g.input.Frame({Finger(eng::InputEventType::TouchUp, {p.x, p.y})});
  }
  MainGame g;
  View* view = nullptr;
};

inline void Shoot(eng::Engine& engine, eng::SdlRenderer& renderer, const std::string& name) {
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
inline void ExpectTextsFit(eng::SceneObject& o, eng::Vec2 box, const std::string& where) {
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

}  // namespace quarn::test
