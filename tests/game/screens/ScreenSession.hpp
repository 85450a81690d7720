#pragma once
// The main game with its GUI up, driven through the screen like a player, with pictures of the GUI
// and a check that every text fits the plate or button it sits on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "game/effects/GameArt.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiButtonFace.hpp"
#include "game/gui/GuiPainter.hpp"
#include "game/gui/GuiPanel.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/GuiTextLayout.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/RunScreens.hpp"
#include "game/screens/ScreenScenes.hpp"
#include "tests/game/core/MainGame.hpp"
#include "tests/game/gui/GuiKit.hpp"

namespace quarn::test {

// A finger put down and lifted at the middle of a button, as the GUI camera shows it.
inline void TapButton(MainGame& g, const GuiButton& button) {
  const eng::Vec3 p = Gui::Instance().GuiCamera->WorldToScreenPoint(button.Owner().GetTransform().Position());
  g.input.Frame({Finger(eng::InputEventType::TouchDown, {p.x, p.y})});
  g.input.Frame({Finger(eng::InputEventType::TouchUp, {p.x, p.y})});
}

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
  void Tap(GuiButton& button) { TapButton(g, button); }
  MainGame g;
  View* view = nullptr;
};

// Writes what the renderer draws of the engine's stages into folder/name.png (beside the test binary).
inline void Shoot(eng::Engine& engine, eng::SdlRenderer& renderer, const std::string& name,
                  const std::string& folder = "gui-shots") {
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
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(renderer.WriteImage(folder + "/" + name + ".png", width, height, rgba.data()));
}

// A GUI root of its own at a phone's size, with the art and a save, into which a test builds one
// code-built screen and takes its pictures ("screen-shots").
struct PictureKit {
  GuiKit kit;
  std::unique_ptr<eng::SdlRenderer> renderer;
  PictureKit(int w, int h) : kit(Config(w, h)) {
    renderer = eng::SdlRenderer::CreateOffscreen(w, h, kit.engine.Text());
    GameArt::Prepare(kit.engine);
    kit.engine.GetGraphics().Bind(*renderer);
    ScreenScenes::RegisterTypes(kit.engine);
    RunScreens::RegisterTypes(kit.engine);
    SaveGame::Bind(kit.engine.GetPrefs(), kit.engine.WallClock());
  }
  ~PictureKit() { SaveGame::Reset(); }
  static eng::EngineConfig Config(int w, int h) {
    eng::EngineConfig c;
    c.screenWidth = w;
    c.screenHeight = h;
    return c;
  }
  // The screen built last.
  GuiView* View() {
    return kit.gui->Registry().All().empty() ? nullptr : kit.gui->Registry().All().back().Get();
  }
  void Write(const std::string& name) {
    kit.script.Frame();
    Shoot(kit.engine, *renderer, name, "screen-shots");
  }
};

// A rectangle in GUI units.
struct Box {
  float x0, y0, x1, y1;
  bool Holds(const Box& b) const { return b.x0 >= x0 && b.x1 <= x1 && b.y0 >= y0 && b.y1 <= y1; }
  static Box Around(eng::Vec3 c, eng::Vec2 s) {
    return {c.x - s.x / 2, c.y - s.y / 2, c.x + s.x / 2, c.y + s.y / 2};
  }
};

// The plate a text sits on: the nearest enclosing object that carries a button face, a card or a badge,
// else the screen.
inline Box PlateOf(const eng::SceneObject& text) {
  for (const eng::SceneObject* o = text.Parent(); o; o = o->Parent())
    for (const eng::SceneObject* c : o->Children()) {
      if (const auto* face = c->Get<GuiButtonFace>(); face && c != &text)
        return Box::Around(c->GetTransform().Position(), face->Size);
      if (const auto* card = c->Get<GuiPanel>();
          card && (c->Name() == "Card" || c->Name() == "Badge") && c->ActiveInTree())
        return Box::Around(c->GetTransform().Position(), card->Size);
    }
  return Box::Around({0, 0, 0}, {9, 16});
}

// Every text shown below root, laid out at its alignment, stays inside its plate; returns how many
// texts were measured.
inline int ExpectTextsOnPlates(GuiTextLayout& layout, const eng::SceneObject& root,
                               const std::string& where) {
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
    const eng::Vec3 at = o->GetTransform().Position();
    float x0 = at.x - size.x / 2;
    if (t->Style().align == eng::TextAlign::Left) x0 = at.x;
    if (t->Style().align == eng::TextAlign::Right) x0 = at.x - size.x;
    const Box text{x0, at.y - size.y / 2, x0 + size.x, at.y + size.y / 2};
    const Box plate = PlateOf(*o);
    EXPECT_TRUE(plate.Holds(text)) << where << ": \"" << t->Text() << "\" (" << o->Name() << ") spans "
                                   << text.x0 << ".." << text.x1 << " x " << text.y0 << ".." << text.y1
                                   << ", its plate " << plate.x0 << ".." << plate.x1 << " x " << plate.y0
                                   << ".." << plate.y1;
  }
  return texts;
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
