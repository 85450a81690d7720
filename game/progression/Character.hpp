#pragma once
#include <string>
#include <string_view>

#include "engine/services/StoreService.hpp"
#include "game/world/WorldEvent.hpp"

namespace quarn {

// One playable heroine of the catalogue, and the names derived from her identifier.
struct Character {
  std::string Name;
  std::string Scene;  // asset path of the character's scene
  bool Enabled = true;
  int MinPreviousCharacters = 0;
  quarn::WorldEvent WorldEvent = quarn::WorldEvent::Default;

  std::string NameLocalizedKey() const { return "Character" + Name; }
  std::string DescriptionLocalizedKey() const { return "Character" + Name + "Description"; }
  // The file name of Scene without folders and extension ("Character" + Name by convention).
  std::string SceneName() const;
  std::string ReferenceName() const { return "Character" + Name; }
  std::string ProductId() const { return ProductIdOf(Name); }
  static eng::StoreProductType ProductType() { return eng::StoreProductType::NonConsumable; }

  // "quarn.character." + the name in lower case (ASCII, whatever the player's language).
  static std::string ProductIdOf(std::string_view name);
};

}  // namespace quarn
