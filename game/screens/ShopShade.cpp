/*
 * Lays a screen-wide touch rectangle, and for overlays a dimming panel, under a view.
 */
#include "game/screens/ShopShade.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiView.hpp"
#include "game/screens/ScreenBuilder.hpp"

namespace quarn {

namespace {
constexpr eng::Vec2 WholeScreen{9.2f, 16.2f};
}  // namespace

void ShopShade::Blocker(eng::SceneObject& view) {
  eng::SceneObject& blocker = eng::Engine::Current().CreateObject("Blocker", &view);
  blocker.SetLayer(Gui::kGuiLayer);
  // Smaller z lies in front: content near 0 stays above the rectangle at 2, and the shade at 3 is
  // behind both.
  blocker.GetTransform().SetLocalPosition({0, 0, 2});
  blocker.Add<eng::BoxCollider2D>().Size = WholeScreen;
  blocker.Add<GuiView>();
}

void ShopShade::Build(eng::SceneObject& view) {
  Blocker(view);
  ScreenBuilder::Panel(view, "Shade", {0, 0, 3}, WholeScreen, Dim);
}

}  // namespace quarn
