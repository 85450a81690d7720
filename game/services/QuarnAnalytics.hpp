#pragma once
#include <string>

namespace quarn {

// The game's analytics events, sent through the remote-configuration wrapper (nothing is sent without
// one, and the wrapper refuses events before it is ready).
class QuarnAnalytics {
 public:
  static constexpr const char* HardCurrency = "hard_currency";

  // Nothing is sent for an amount of 0.
  static void RegisterEarnVirtualCurrencyEvent(const std::string& currencyName, long amount);
  static void RegisterSpendVirtualCurrencyEvent(const std::string& itemName, const std::string& currencyName,
                                                long amount);
  static void RegisterAchievementUnlockEvent(const std::string& name);
  static void RegisterShopOpenEvent();
  static void RegisterShopCloseEvent();
  static void RegisterActivatePowerupEvent(const std::string& powerup);
  static void RegisterWatchAdSaveMe();
  static void RegisterWatchAdMoreFireflies();
  static void RegisterWatchAdTryCharacter();
  static void RegisterWatchAdFortuneWheel();

  // The events other subsystems raise without knowing analytics: achievement unlocks and the premium
  // currency a redeem code grants. Listens to the live instances of this engine (called once they exist).
  static void ListenToGame();
};

}  // namespace quarn
