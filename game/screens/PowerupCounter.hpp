#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/mechanics/PowerUpKind.hpp"

namespace eng {
class SceneObject;
}  // namespace eng

namespace quarn {

class GuiIcon;
class TextSource;

// One owned power-up kind on the HUD before the heroine leaves the start: its icon and the stock the
// player has of it.
class PowerupCounter : public eng::ComponentOf<PowerupCounter> {
 public:
  eng::Ref<GuiIcon> Icon;
  eng::Ref<TextSource> CountText;

  // Shows the kind's item (looked up by the kind's name) and its stock; no icon for an unknown item.
  void Setup(PowerUpKind kind);
  PowerUpKind Kind() const { return kind_; }
  ItemDef* Item() const { return item_.Get(); }

  static void Describe(eng::TypeBuilder<PowerupCounter>& t);

 private:
  PowerUpKind kind_ = PowerUpKind::None;
  eng::Ref<ItemDef> item_;
};

}  // namespace quarn
