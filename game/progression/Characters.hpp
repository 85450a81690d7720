#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SceneSingleton.hpp"
#include "game/progression/Character.hpp"

namespace quarn {

// The character catalogue, read from content on creation, and its choice rules.
class Characters : public eng::ComponentOf<Characters, SceneSingleton<Characters>> {
 public:
  static constexpr const char* CatalogueFile = "characters/characters.json";
  static constexpr size_t MaxCharacters = 64;

  std::vector<Character> List;
  std::string DefaultCharacter = "Ivy";

  // The enabled character of that name, or null.
  const Character* ByName(std::string_view name) const;
  bool Owned(const Character& c) const;
  int OwnedCount() const;
  int RescuedCount() const;
  int Total() const { return int(List.size()); }
  // Enabled characters that are not owned, in catalogue order.
  std::vector<const Character*> PendingList() const;
  // A random pending character to unlock or offer, or null when every character is owned. Unless
  // ignoreWorldEvent, characters of the tower in force are preferred.
  const Character* ChooseToUnlock(bool ignoreWorldEvent) const;
  // After an escape: an owned character not yet rescued, else any other owned one, else the default;
  // never the current character unless it is the default.
  std::string ChooseNewCharacter() const;
  // The translation of the name term, or Name itself when the translation is missing or empty.
  using Translate = std::function<std::string(const std::string& term)>;
  static std::string DisplayName(const Character& c, const Translate& translate);
  // No character is special in this game; the random character choice still asks.
  static bool IsSpecial(std::string_view) { return false; }

  // The store's product id of every character: "quarn.character." + the name in lower case.
  std::vector<std::string> ProductIds() const;

  // Replaces the catalogue from its JSON form; false (and the catalogue kept) when it is malformed.
  bool Load(const eng::Json& json);

  void OnCreate() override;
  static void Describe(eng::TypeBuilder<Characters>& t);
};

}  // namespace quarn
