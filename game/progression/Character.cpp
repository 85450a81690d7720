/*
 * Derives a character's scene name and store product id from its stored texts.
 */
#include "game/progression/Character.hpp"

#include "engine/scene/Scene.hpp"

namespace quarn {

std::string Character::SceneName() const {
  std::string_view s = Scene;
  if (const size_t slash = s.find_last_of('/'); slash != std::string_view::npos) s.remove_prefix(slash + 1);
  // Cuts at the first dot left: "a/CharacterIvy.scene.json" gives "CharacterIvy".
  if (const size_t dot = s.find('.'); dot != std::string_view::npos) s = s.substr(0, dot);
  return std::string(s);
}

std::string Character::ProductIdOf(std::string_view name) {
  std::string id = "quarn.character.";
  for (char c : name) id += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  return id;
}

}  // namespace quarn
