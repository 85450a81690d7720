#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Engine;
}

namespace quarn {

// One daily gift: the name of an item of the game's item list ("Chicken", "Armor").
class Gift {
 public:
  // The localisation lookup of a term; "" when the term has no translation.
  using Translator = std::function<std::string(std::string_view term)>;

  std::string Name;

  explicit Gift(std::string name) : Name(std::move(name)) {}

  // The translation of "Item" + Name + "Name".
  std::string DisplayName() const;
  // "Item" + Name + "Notification" when it has a translation, else "NotificationItem".
  std::string NotificationKey() const;
  // The translated notification key with every "{name}" replaced by the display name.
  std::string NotificationMessage() const;
  // Activates the item on the heroine, starts the run and shows the item.
  void Redeem() const;

  // The engine's localisation installs its lookup here; until then the English texts of the gift terms
  // are used.
  static void SetTranslator(eng::Engine& engine, Translator translator);
  static std::string Translate(std::string_view term);
};

}  // namespace quarn
