#include "game/screens/GameServicesView.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/core/GameInput.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiText.hpp"
#include "game/gui/TextSource.hpp"
#include "game/screens/ScreenBuilder.hpp"

namespace quarn {

void GameServicesView::Hold(GuiButton* focus) {
  if (!holding_ && Gui::HasInstance()) {
    Gui& gui = Gui::Instance();
    guiWasEnabled_ = gui.Enabled();
    onlyTouchBefore_ = gui.OnlyTouchView();
    inputWasEnabled_ = GameInput::HasInstance() && GameInput::Instance().Enabled();
    gui.SetEnabled(true);
    gui.SetOnlyTouchView(this);
  }
  holding_ = true;
  // Restricting touches lets the game input decide again; behind this screen it stays off.
  if (GameInput::HasInstance()) GameInput::Instance().SetEnabled(false);
  Show();
  if (Gui::HasInstance() && focus) Gui::Instance().UpdateFocus(focus, false);
}

void GameServicesView::Release() {
  Hide();
  if (!holding_) return;
  holding_ = false;
  if (!Gui::HasInstance()) return;
  Gui& gui = Gui::Instance();
  gui.SetOnlyTouchView(onlyTouchBefore_.Get());
  gui.SetEnabled(guiWasEnabled_);
  if (GameInput::HasInstance()) GameInput::Instance().SetEnabled(inputWasEnabled_);
  onlyTouchBefore_ = nullptr;
}

void GameServicesView::OnLateFrame() {
  // Any screen shown or hidden lets the game input decide again; while this one is up it stays off
  // before the next frame's swipes arrive.
  if (holding_ && GameInput::HasInstance()) GameInput::Instance().SetEnabled(false);
}

bool GameServicesView::OnMenuButton() {
  if (!Visible()) return false;
  Back();
  return true;
}

eng::SceneObject& GameServicesView::Frame(eng::Vec2 cardSize) {
  eng::SceneObject& o = Owner();
  // The veil reaches past every screen shape, so nothing behind it can be touched.
  eng::SceneObject& veil = eng::Engine::Current().CreateObject("Veil", &o);
  veil.SetLayer(Gui::kGuiLayer);
  veil.GetTransform().SetLocalPosition({0, 0, 4});
  veil.Add<eng::BoxCollider2D>().Size = {40, 40};
  veil.Add<GuiView>();
  ScreenBuilder::Panel(veil, "Shade", {0, 0, 0}, {40, 40}, Veil);
  ScreenBuilder::Panel(o, "Card", {0, 0, 3}, cardSize, Card);
  return o;
}

TextSource& GameServicesView::Fixed(eng::SceneObject& parent, const std::string& name, eng::Vec3 at,
                                    float size, eng::Rgba color, eng::TextAlign align) {
  eng::SceneObject& o = ScreenBuilder::Object(parent, name, at);
  GuiText& t = o.Add<GuiText>();
  t.Style().size = size;
  t.Style().align = align;
  t.Style().outline = size * 0.08f;
  t.Color = color;
  return o.Add<TextSource>();
}

void GameServicesView::Describe(eng::TypeBuilder<GameServicesView>& t) {
  t.Name("GameServicesView").Base<GuiView>();
}

}  // namespace quarn
