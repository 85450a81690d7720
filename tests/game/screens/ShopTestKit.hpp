#pragma once
// What the shop's, the wheel's and the character screens' tests share: a camera for pictures at the
// session's size, a tap on a button of a game driven without a screen session, and the count of the
// tower's power-up selector sections.
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/render/Camera.hpp"
#include "game/effects/GameArt.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "tests/game/screens/ScreenSession.hpp"

namespace quarn::test {

// Pictures of the GUI at w x h, written as "<name>-<w>x<h>.png".
struct ScreenCamera {
  ScreenCamera(MainGame& game, int w, int h)
      : g(game),
        renderer(eng::SdlRenderer::CreateOffscreen(w, h, game.engine.Text())),
        size(std::to_string(w) + "x" + std::to_string(h)) {
    GameArt::Prepare(g.engine);
    g.engine.GetGraphics().Bind(*renderer);
  }
  void Shoot(const std::string& name) { quarn::test::Shoot(g.engine, *renderer, name + "-" + size); }
  MainGame& g;
  std::unique_ptr<eng::SdlRenderer> renderer;
  std::string size;
};

inline void TapAt(MainGame& g, const GuiButton& button) {
  const eng::Vec3 p = Gui::Instance().GuiCamera->WorldToScreenPoint(button.Owner().GetTransform().Position());
  g.input.Frame({Finger(eng::InputEventType::TouchDown, {p.x, p.y})});
  g.input.Frame({Finger(eng::InputEventType::TouchUp, {p.x, p.y})});
}

inline int SelectorSections() {
  int n = 0;
  for (const auto& s : World::Instance().Sections)
    if (const TileMap* map = s.Get(); map && map->Owner().Name().find("PowerUpSelector") != std::string::npos)
      ++n;
  return n;
}

}  // namespace quarn::test
