/*
 * Rebuilds the pack's buttons from two row templates on each Setup. The old copies are destroyed,
 * new ones are placed from their template's position and filled by SetupButton, and the templates
 * end up hidden.
 */
#include "game/screens/PowerUpPackItem.hpp"

#include <string>

#include "engine/assets/Cloner.hpp"
#include "engine/loop/Engine.hpp"
#include "game/gui/GuiIcon.hpp"
#include "game/mechanics/PowerUpKind.hpp"

namespace quarn {

void PowerUpPackItem::Setup(const std::vector<PowerUp>& powerUps, int price) {
  eng::Engine& engine = eng::Engine::Current();
  for (auto& b : buttons_)
    if (eng::SceneObject* o = b.Get()) engine.Destroy(*o);
  buttons_.clear();
  for (size_t i = 0; i < powerUps.size(); ++i) {
    const bool rowA = i < size_t(RowLength);
    eng::SceneObject* tmpl = (rowA ? PowerUpButtonTemplateRowA : PowerUpButtonTemplateRowB).Get();
    // An unset template drops its row's entries, so Buttons() can be shorter than the pack and its
    // indices then shift.
    if (!tmpl) continue;
    eng::SceneObject& copy = eng::Instantiate(*tmpl, tmpl->Parent());
    // Columns restart in row B: index 5 is column 1, so it sits 0.9 to the right of the row-B
    // template.
    const float column = float(rowA ? i : i - size_t(RowLength));
    const eng::Vec3 at = tmpl->GetTransform().LocalPosition();
    copy.GetTransform().SetLocalPosition({at.x + Spacing.x * column, at.y + Spacing.y * column, at.z});
    // The templates are inactive from the first Setup on, so a copy has to be switched on itself.
    copy.SetActive(true);
    SetupButton(copy, powerUps[i].Kind, powerUps[i].Count);
    buttons_.push_back(&copy);
  }
  for (auto* t : {&PowerUpButtonTemplateRowA, &PowerUpButtonTemplateRowB})
    if (eng::SceneObject* o = t->Get()) o->SetActive(false);
  if (TextSource* p = Price.Get()) p->SetInteger("c", price);
}

void PowerUpPackItem::SetupButton(eng::SceneObject& button, PowerUpKind kind, int count) {
  if (eng::SceneObject* icon = button.FindInTree("Icon", eng::IncludeInactive::Yes))
    if (auto* i = icon->Get<GuiIcon>()) i->Sprite = std::string(quarn::ToString(kind)) + "Icon";
  if (eng::SceneObject* text = button.FindInTree("Count", eng::IncludeInactive::Yes))
    if (auto* t = text->Get<TextSource>()) t->SetInteger("m", count);
}

void PowerUpPackItem::Describe(eng::TypeBuilder<PowerUpPackItem>& t) {
  t.Name("PowerUpPackItem").Base<eng::Component>();
  t.Field("Price", &PowerUpPackItem::Price)
      .Field("PowerUpButtonTemplateRowA", &PowerUpPackItem::PowerUpButtonTemplateRowA)
      .Field("PowerUpButtonTemplateRowB", &PowerUpPackItem::PowerUpButtonTemplateRowB)
      .Field("BuyButton", &PowerUpPackItem::BuyButton)
      .Field("Spacing", &PowerUpPackItem::Spacing);
}

}  // namespace quarn
