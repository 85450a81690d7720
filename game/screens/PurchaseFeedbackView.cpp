#include "game/screens/PurchaseFeedbackView.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/gui/Gui.hpp"
#include "game/screens/ScreenBuilder.hpp"

namespace quarn {

namespace {
constexpr eng::Rgba Shade{10, 10, 22, 170};
constexpr eng::Rgba Plate{40, 46, 86, 250};
constexpr eng::Rgba Green{94, 190, 90, 255};
constexpr eng::Rgba Gold{255, 214, 110, 255};
}  // namespace

void PurchaseFeedbackView::Setup() {
  if (!built_) {
    built_ = true;
    eng::SceneObject& o = Owner();
    eng::SceneObject& blocker = eng::Engine::Current().CreateObject("Blocker", &o);
    blocker.SetLayer(Gui::kGuiLayer);
    blocker.GetTransform().SetLocalPosition({0, 0, 2});
    blocker.Add<eng::BoxCollider2D>().Size = {9.2f, 16.2f};
    blocker.Add<GuiView>();
    ScreenBuilder::Panel(o, "Shade", {0, 0, 3}, {9.2f, 16.2f}, Shade);
    eng::SceneObject& card = ScreenBuilder::Object(o, "Card", {0, 0, 0});
    ScreenBuilder::Panel(card, "Plate", {0, 0, 1}, {7.2f, 3.4f}, Plate);
    ScreenBuilder::Text(card, "Text", {0, 0.7f, 0}, "UI.PurchaseDone", 0.55f, Gold, 6.8f);
    OkButton = &ScreenBuilder::Button(card, "OkButton", {0, -0.75f, -1}, {3.2f, 1.1f}, "UI.Ok", Green);
    OkButton->Click = [this] { HideAnimated(); };
  }
  GuiView::Setup();
}

bool PurchaseFeedbackView::OnMenuButton() {
  if (!Visible()) return false;
  OkButton->Press();
  return true;
}

void PurchaseFeedbackView::Describe(eng::TypeBuilder<PurchaseFeedbackView>& t) {
  t.Name("PurchaseFeedbackView").Base<GuiView>();
  t.Field("OkButton", &PurchaseFeedbackView::OkButton);
}

}  // namespace quarn
