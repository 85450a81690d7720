#pragma once
#include <string>

#include "engine/base/Vec.hpp"
#include "engine/render/Rgba.hpp"

namespace eng {
class SceneObject;
}

namespace quarn {

class CharacterSelectItem;
class CharacterSelectView;

// What the screens that borrow the character grid share: their frame (a touch blocker over the grid,
// the slot the chosen picture lands on, the plate for their texts and buttons), finding the grid and
// the chosen picture, and a character's shown name.
class CharacterOverlay {
 public:
  static constexpr eng::Vec3 SlotAt{0, 2.9f, 0};
  static constexpr float SlotScale = 1.5f;
  static constexpr eng::Vec3 PanelAt{0, -4.3f, 1};
  static constexpr eng::Vec2 PanelSize{8.4f, 5.4f};
  static constexpr eng::Rgba PanelColor{40, 46, 86, 250};
  static constexpr eng::Rgba White{255, 255, 255, 255};
  static constexpr eng::Rgba Gold{255, 214, 110, 255};
  static constexpr eng::Rgba Green{94, 190, 90, 255};
  static constexpr eng::Rgba Purple{138, 91, 200, 255};
  static constexpr eng::Rgba Blue{78, 121, 191, 255};

  // Builds the blocker, "BackCharacters", "SelectSlot" and "Panel" under the view's object; returns the
  // panel, which holds the texts and buttons.
  static eng::SceneObject& BuildFrame(eng::SceneObject& view);
  // The grid, and its picture of the character (null when either is missing).
  static CharacterSelectView* Grid();
  static CharacterSelectItem* Picture(const std::string& name);
  // The translation of the character's name term, or her name when it has none.
  static std::string DisplayName(const std::string& name);
};

}  // namespace quarn
