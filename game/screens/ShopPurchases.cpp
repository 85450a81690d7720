/*
 * Carries out the shop's sales against the save and the store. The two power-up sales check the
 * balance, take the price, add the stock and announce the item within the call, while BuyProduct
 * hands over to the store and completes in its success callback. All three end in Finish, which
 * writes the save and reports the sale.
 */
#include "game/screens/ShopPurchases.hpp"

#include "game/core/GameVars.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/services/Purchaser.hpp"
#include "game/services/QuarnAnalytics.hpp"

namespace quarn {

const PowerUpPack& ShopPurchases::Pack() {
  static const PowerUpPack pack{{{PowerUpKind::BombX3, 2},
                                 {PowerUpKind::Parachute, 2},
                                 {PowerUpKind::HardBoots, 2},
                                 {PowerUpKind::HammerFall, 2},
                                 {PowerUpKind::CoinMagnet, 2},
                                 {PowerUpKind::FireWeapon, 2},
                                 {PowerUpKind::Armor, 2}},
                                50};
  return pack;
}

int ShopPurchases::Price(PowerUpKind kind) {
  return GameVars::PowerUpCostOf(int(kind));
}

// A balance equal to the price is enough: 50 buys the pack, 49 does not.
bool ShopPurchases::CanAfford(int price) const {
  return save_.HardCurrency() >= price;
}

bool ShopPurchases::BuyPowerUp(PowerUpKind kind) {
  const int price = Price(kind);
  // Both tests come before the first change to the save, so a refused sale leaves it untouched.
  if (kind == PowerUpKind::None || !CanAfford(price)) return false;
  save_.SetHardCurrency(save_.HardCurrency() - price);
  save_.IncreasePowerUpCount(ToString(kind), 1);
  if (ItemGot) ItemGot(ToString(kind), 1);
  QuarnAnalytics::RegisterSpendVirtualCurrencyEvent(std::string("Powerup") + ToString(kind),
                                                    QuarnAnalytics::HardCurrency, price);
  Finish(false, true);
  return true;
}

bool ShopPurchases::BuyPowerUpPack() {
  const PowerUpPack& pack = Pack();
  if (!CanAfford(pack.Price)) return false;
  save_.SetHardCurrency(save_.HardCurrency() - pack.Price);
  for (const PowerUp& p : pack.PowerUps) save_.IncreasePowerUpCount(ToString(p.Kind), p.Count);
  if (ItemGot) ItemGot("Pack", 1);
  QuarnAnalytics::RegisterSpendVirtualCurrencyEvent("Powerup Pack", QuarnAnalytics::HardCurrency, pack.Price);
  Finish(false, true);
  return true;
}

void ShopPurchases::BuyProduct(const std::string& productId, bool stockChanges, Callback onSuccess,
                               Callback onFailure, Callback onCancel) {
  // The callback holds this, so the object must outlive the purchase. onSuccess runs before
  // Finish, so what it changes in the save is written too. Failure and cancellation go straight to
  // the caller's callbacks and never reach Finish.
  store_.BuyProduct(
      productId,
      [this, stockChanges, onSuccess = std::move(onSuccess)] {
        if (onSuccess) onSuccess();
        Finish(true, stockChanges);
      },
      std::move(onFailure), std::move(onCancel));
}

void ShopPurchases::Finish(bool realMoney, bool stockChanged) {
  if (realMoney) store_.SetHasBoughtInShop(true);
  // Written before Sold is called, so its listener acts on a sale that is already stored.
  save_.Save(false);
  if (Sold) Sold(realMoney, stockChanged);
}

}  // namespace quarn
