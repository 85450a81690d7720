#pragma once
#include <string>
#include <vector>

#include "engine/base/Vec.hpp"

namespace eng {
class SceneObject;
}

namespace quarn {

class Digger;
class ItemDef;
class WorldObject;
class StoreCube;

// What the heroine, and the breakables and reward cubes she meets, ask of the game controller and the
// services behind it (missions, items, gifts, views). The controller installs its implementation with
// Digger::SetGameLink; without one, noise wakes nobody, nothing is counted, no item or gift exists and no
// view is shown: every answer is the "nothing there" answer, never a made-up success.
class DiggerGameLink {
 public:
  virtual ~DiggerGameLink() = default;
  // Wakes listeners near the position and starts the run.
  virtual void MakeNoise(eng::Vec3 position) { (void)position; }

  // --- breaks, coins and combos ---
  // She broke wo with a blow travelling in direction (missions count breaks by kind and from above).
  virtual void NotifyBreak(WorldObject& wo, eng::Vec3 direction) {
    (void)wo;
    (void)direction;
  }
  // The kill combo reached by her previous kills; 1 or less multiplies nothing.
  virtual int Combo() { return 0; }
  // She grabbed one coin.
  virtual void CoinGrabbed() {}

  // --- the game's item list ---
  // The items in list order.
  // The game's items; the list lives in the link, so reading it takes no memory.
  virtual const std::vector<ItemDef*>& Items() {
    static const std::vector<ItemDef*> none;
    return none;
  }
  // The item of that name; null (the game logs it) when there is none.
  virtual ItemDef* GetItem(const std::string& name) {
    (void)name;
    return nullptr;
  }

  // --- reward cubes ---
  // The gift the gift schedule hands out now (its item name); empty when there is none.
  virtual std::string ChooseGift() { return {}; }
  // Activates the gift's item and shows it.
  virtual void RedeemGift(const std::string& itemName) { (void)itemName; }
  // Characters that can still be tried or won.
  virtual bool HasPendingCharacters() { return false; }
  virtual void ShowTryCharacterView() {}
  // The fortune wheel is due (the start view would enable it).
  virtual bool WheelDue() { return false; }
  virtual bool ShopMode() { return false; }
  virtual void ShowItemGet(const std::string& itemName) { (void)itemName; }
  virtual void RefreshPowerUpCounters() {}
  virtual void RegisterActivatePowerupEvent(const std::string& kind) { (void)kind; }
  // The in-game view that describes the store cube she stands next to.
  virtual bool HasStoreItemView() { return false; }
  virtual bool StoreItemViewShownFor(const StoreCube& cube) {
    (void)cube;
    return false;
  }
  virtual void ShowStoreItemView(StoreCube& cube) { (void)cube; }
  virtual void HideStoreItemView(StoreCube& cube) { (void)cube; }
};

}  // namespace quarn
