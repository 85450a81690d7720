#pragma once
#include <functional>
#include <string>

#include "game/mechanics/PowerUpKind.hpp"
#include "game/mechanics/PowerUpPack.hpp"

namespace quarn {

class Purchaser;
class SaveGame;

// The shop's sales: power-ups and the power-up pack paid with scales from the save, and store products
// paid with money through the store. Each finished sale reports what it gave and whether money was
// spent, so the shop can refresh its counters and mark the world for rebuilding; the save is written
// after every sale.
class ShopPurchases {
 public:
  using Callback = std::function<void()>;
  // Item-get announcement: the item's name ("Pack" for the pack) and the count.
  std::function<void(const std::string& item, int count)> ItemGot;
  // A sale completed: paid with real money or not, and whether the run's stock changed.
  std::function<void(bool realMoney, bool stockChanged)> Sold;

  ShopPurchases(SaveGame& save, Purchaser& store) : save_(save), store_(store) {}

  // The one pack the shop sells: two of each power-up but the single bomb, for 50 scales.
  static const PowerUpPack& Pack();
  static int Price(PowerUpKind kind);

  bool CanAfford(int price) const;
  // False (and nothing spent) when the balance is short.
  bool BuyPowerUp(PowerUpKind kind);
  bool BuyPowerUpPack();
  // A store product (premium pack, save-me pack, offer, starter pack); onSuccess runs after the store
  // has granted it. Failures and cancellations are reported by the store-processing view, not here.
  void BuyProduct(const std::string& productId, bool stockChanges, Callback onSuccess,
                  Callback onFailure = {}, Callback onCancel = {});

 private:
  void Finish(bool realMoney, bool stockChanged);

  SaveGame& save_;
  Purchaser& store_;
};

}  // namespace quarn
