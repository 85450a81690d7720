#include "game/progression/Gift.hpp"

#include <map>

#include "engine/base/Log.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "game/core/Game.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/progression/LocalNotifications.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

namespace {
struct TranslatorSlot {
  explicit TranslatorSlot(eng::Engine&) {}
  Gift::Translator translate;
};

// The English texts of the terms a gift uses, for a build without its localisation.
std::string English(std::string_view term) {
  static const std::map<std::string, std::string, std::less<>> texts = {
      {"ItemBombX1Name", "Bomb"},
      {"ItemBombX3Name", "3 Bombs"},
      {"ItemParachuteName", "Parachute"},
      {"ItemHardBootsName", "Hard Boots"},
      {"ItemHammerFallName", "Hammer Fall"},
      {"ItemCoinMagnetName", "Firefly Magnet"},
      {"ItemFireWeaponName", "Fire Hammer"},
      {"ItemArmorName", "Armor"},
      {"ItemChickenName", "Chicken"},
      {"ItemFortuneName", "Fortune Wheel"},
      {"NotificationItem", "A free {name} is waiting at the top of the tower!"}};
  auto it = texts.find(term);
  return it == texts.end() ? std::string() : it->second;
}
}  // namespace

void Gift::SetTranslator(eng::Engine& engine, Translator translator) {
  // Clearing never creates the slot: the localisation clears it while the engine is shutting down.
  if (!translator) {
    if (TranslatorSlot* slot = eng::EngineLocal<TranslatorSlot>::Find(engine)) slot->translate = nullptr;
    return;
  }
  eng::EngineLocal<TranslatorSlot>::Of(engine).translate = std::move(translator);
}

std::string Gift::Translate(std::string_view term) {
  const eng::Engine* engine = eng::Engine::CurrentOrNull();
  const TranslatorSlot* slot = engine ? eng::EngineLocal<TranslatorSlot>::Find(*engine) : nullptr;
  return slot && slot->translate ? slot->translate(term) : English(term);
}

std::string Gift::DisplayName() const {
  // A language that lacks the item's name shows the English one rather than nothing.
  const std::string term = "Item" + Name + "Name";
  std::string name = Translate(term);
  if (name.empty()) name = English(term);
  return name.empty() ? Name : name;
}

std::string Gift::NotificationKey() const {
  const std::string own = "Item" + Name + "Notification";
  return Translate(own).empty() ? "NotificationItem" : own;
}

std::string Gift::NotificationMessage() const {
  std::string message = Translate(NotificationKey());
  const std::string name = DisplayName();
  for (size_t at = message.find("{name}"); at != std::string::npos;
       at = message.find("{name}", at + name.size()))
    message.replace(at, 6, name);
  return message;
}

void Gift::Redeem() const {
  if (!Game::HasInstance()) return;
  Game& game = Game::Instance();
  Digger* digger = game.Digger.Get();
  if (!digger) return;
  digger->PowerUpFromGift = true;
  if (ItemDef* item = game.GetItem(Name)) item->Activate(*digger);
  game.StartRun();
  // The item-get view shows the item when the in-game screens exist; a gift is taken without it too.
  digger->GameLink().ShowItemGet(Name);
  SaveGame& save = SaveGame::Instance();
  save.SetPlaceGift(false);
  save.Save(false);
  if (LocalNotifications::HasInstance()) LocalNotifications::Instance().ReScheduleAll();
}

}  // namespace quarn
