#pragma once
#include <string>

#include "engine/base/Vec.hpp"
#include "engine/object/Ref.hpp"
#include "engine/render/Rgba.hpp"
#include "game/screens/ShopPalette.hpp"

namespace eng {
class SceneObject;
}

namespace quarn {

class CharacterSelectItem;
class CharacterSelectView;
class GuiView;
class TextSource;

// What the screens that borrow the character grid share: their frame (a touch blocker over the grid,
// the slot the chosen picture lands on, the plate for their texts and buttons), finding the grid and
// the chosen picture, and a character's shown name.
class CharacterOverlay {
 public:
  static constexpr eng::Vec3 SlotAt{0, 2.9f, 0};
  static constexpr float SlotScale = 1.5f;
  static constexpr eng::Vec3 PanelAt{0, -4.3f, 1};
  static constexpr eng::Vec2 PanelSize{8.4f, 5.4f};
  static constexpr eng::Rgba PanelColor = ShopPalette::Plate;
  static constexpr eng::Rgba White = ShopPalette::White;
  static constexpr eng::Rgba Gold = ShopPalette::Gold;
  static constexpr eng::Rgba Green = ShopPalette::Green;
  static constexpr eng::Rgba Purple = ShopPalette::Purple;
  static constexpr eng::Rgba Blue = ShopPalette::Blue;

  // Builds the blocker, "BackCharacters", "SelectSlot" and "Panel" under the view's object, keeps the
  // first two in back and slot, and returns the panel, which holds the texts and buttons.
  static eng::SceneObject& BuildFrame(eng::SceneObject& view, eng::Ref<eng::SceneObject>& back,
                                      eng::Ref<eng::SceneObject>& slot);
  // The backdrop and the slot stay out of sight: the borrowed grid shows behind the screen.
  static void HideBackAndSlot(eng::Ref<eng::SceneObject>& back, eng::Ref<eng::SceneObject>& slot);
  // The get look: her picture framed and lit, the grid shown and moved at once onto the slot. False
  // when the grid or her picture is missing.
  static bool ShowGotPicture(const std::string& name, eng::SceneObject& slot);
  // Closing a screen that showed the grid itself: her picture reset, the grid hidden and back in place.
  static void ReturnShownGrid(const std::string& name);
  // A character's name is a value, not a term: a change of language writes it again into text's
  // placeholder (language remembers the one it was written in).
  static void FollowLanguage(const GuiView& view, std::string& language, TextSource& text,
                             const char* placeholder, const std::string& name);
  // The grid, and its picture of the character (null when either is missing).
  static CharacterSelectView* Grid();
  static CharacterSelectItem* Picture(const std::string& name);
  // The translation of the character's name term, or her name when it has none.
  static std::string DisplayName(const std::string& name);
};

}  // namespace quarn
