#pragma once
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"
#include "game/mechanics/PowerUp.hpp"

namespace quarn {

// The shop's power-up pack row: one small button per power-up of the pack (icon and count), the first
// four copied from the row-A template, the rest from the row-B one, each next to its template, and the
// pack's price in scales.
class PowerUpPackItem : public eng::ComponentOf<PowerUpPackItem> {
 public:
  static constexpr int RowLength = 4;

  eng::Ref<TextSource> Price;
  eng::Ref<eng::SceneObject> PowerUpButtonTemplateRowA, PowerUpButtonTemplateRowB;
  eng::Ref<GuiButton> BuyButton;
  // From one copy to the next along a row.
  eng::Vec3 Spacing{0.9f, 0, 0};

  void Setup(const std::vector<PowerUp>& powerUps, int price);
  // The copies made by the last Setup, in pack order.
  const std::vector<eng::Ref<eng::SceneObject>>& Buttons() const { return buttons_; }

  // A power-up button's look: its kind's icon (child "Icon") and the count (child "Count", "m").
  static void SetupButton(eng::SceneObject& button, PowerUpKind kind, int count);

  static void Describe(eng::TypeBuilder<PowerUpPackItem>& t);

 private:
  std::vector<eng::Ref<eng::SceneObject>> buttons_;
};

}  // namespace quarn
