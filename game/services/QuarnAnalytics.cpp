/*
 * Turns game happenings into analytics events and passes them through one helper to the
 * FirebaseInit instance. The currency events carry parameters; the others put all they have to say
 * into the event name. ListenToGame hooks two of the same calls to achievement unlocks and to hard
 * currency earned from codes.
 */
#include "game/services/QuarnAnalytics.hpp"

#include "game/progression/AchievementManager.hpp"
#include "game/progression/CodeBehaviour.hpp"
#include "game/services/FirebaseInit.hpp"

namespace quarn {

namespace {
using eng::AnalyticsService;

// Without a FirebaseInit instance the event is dropped here, not queued.
void Send(const std::string& name, const std::vector<eng::AnalyticsParameter>& parameters = {}) {
  if (FirebaseInit::HasInstance()) FirebaseInit::Instance().LogEvent(name, parameters);
}
}  // namespace

void QuarnAnalytics::RegisterEarnVirtualCurrencyEvent(const std::string& currencyName, long amount) {
  if (amount == 0) return;
  // The width of long differs between platforms, so the amount is cast to a fixed 64 bits.
  Send(AnalyticsService::EventEarnVirtualCurrency,
       {{AnalyticsService::ParameterVirtualCurrencyName, currencyName},
        {AnalyticsService::ParameterValue, int64_t(amount)}});
}

void QuarnAnalytics::RegisterSpendVirtualCurrencyEvent(const std::string& itemName,
                                                       const std::string& currencyName, long amount) {
  Send(AnalyticsService::EventSpendVirtualCurrency,
       {{AnalyticsService::ParameterItemName, itemName},
        {AnalyticsService::ParameterVirtualCurrencyName, currencyName},
        {AnalyticsService::ParameterValue, int64_t(amount)}});
}

// The achievement becomes part of the event name, so each one counts as an event of its own.
void QuarnAnalytics::RegisterAchievementUnlockEvent(const std::string& name) {
  Send(std::string(AnalyticsService::EventUnlockAchievement) + "_" + name);
}

void QuarnAnalytics::RegisterShopOpenEvent() {
  Send("shop_open");
}
void QuarnAnalytics::RegisterShopCloseEvent() {
  Send("shop_close");
}
void QuarnAnalytics::RegisterActivatePowerupEvent(const std::string& powerup) {
  Send("activate_powerup_" + powerup);
}
void QuarnAnalytics::RegisterWatchAdSaveMe() {
  Send("watch_ad_save_me");
}
void QuarnAnalytics::RegisterWatchAdMoreFireflies() {
  Send("watch_ad_more_fireflies");
}
void QuarnAnalytics::RegisterWatchAdTryCharacter() {
  Send("watch_ad_try_character");
}
void QuarnAnalytics::RegisterWatchAdFortuneWheel() {
  Send("watch_ad_fortune_wheel");
}

void QuarnAnalytics::ListenToGame() {
  // A missing instance is skipped while the other is still hooked up. Every call subscribes new
  // handlers.
  if (AchievementManager::HasInstance())
    AchievementManager::Instance().OnUnlocked.Subscribe(
        [](std::string_view name) { RegisterAchievementUnlockEvent(std::string(name)); });
  // A grant of 0 still arrives here and is filtered out by the register call.
  if (CodeBehaviour::HasInstance())
    CodeBehaviour::Instance().OnEarnedHardCurrency.Subscribe(
        [](int scales) { RegisterEarnVirtualCurrencyEvent(HardCurrency, scales); });
}

}  // namespace quarn
