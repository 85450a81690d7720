#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/platform/TimeSpan.hpp"

namespace quarn {

// The game's tuning constants, and the few durations the remote configuration may override. The
// remote-backed values are read from FirebaseInit on every access, so before a fetch they give the
// registered defaults.
class GameVars {
 public:
  using TimeSpan = eng::TimeSpan;

  static constexpr std::array<int32_t, 7> PrizeCoins{1000, 2000, 4000, 8000, 16000, 32000, 64000};
  static constexpr TimeSpan SaveMeMaxDuration{6 * TimeSpan::TicksPerSecond};
  static constexpr int32_t CoinsPerLevel = 500;
  static constexpr std::array<float, 11> StoreLevelMultiplier{1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f,
                                                              1.6f, 1.7f, 1.8f, 1.9f, 2.0f};
  static constexpr int32_t SaveMesPerFlask = 10;
  static constexpr int32_t NotificationSoundStart = 10;  // local hour, inclusive
  static constexpr int32_t NotificationSoundEnd = 22;    // local hour, exclusive
  static constexpr TimeSpan SaveInvulnerabilityTime{500 * TimeSpan::TicksPerMillisecond};
  static constexpr std::array<TimeSpan, 3> Reminders{TimeSpan::FromDays(1), TimeSpan::FromDays(5),
                                                     TimeSpan::FromDays(14)};
  static constexpr int32_t StartSaveMeCoins = 0;
  static constexpr int32_t CharacterDealSaveMeCoins = 5;
  static constexpr TimeSpan FirstTimeBetweenGifts{10 * TimeSpan::TicksPerMinute};
  static constexpr TimeSpan TimeBetweenGifts = TimeSpan::FromHours(24);
  static constexpr float CharacterGiftChance = 0.15f;
  static constexpr float ChickenGiftChance = 0.15f;
  static constexpr TimeSpan LuckyTimeCooldown{3 * TimeSpan::TicksPerMinute};
  static constexpr TimeSpan FirstTimeBetweenRateUs{7 * TimeSpan::TicksPerMinute};
  static constexpr TimeSpan TimeBetweenRateUs = TimeSpan::FromDays(7);
  static constexpr int32_t TryCharacterMinimumLvlCount = 8;
  // Premium-currency price per power-up kind, in the kind's enumeration order: BombX1, BombX3,
  // Parachute, HardBoots, HammerFall, CoinMagnet, FireWeapon, Armor.
  static constexpr std::array<int32_t, 8> PowerUpCost{2, 5, 3, 10, 5, 6, 6, 10};
  // The product list holds three starter packs.
  static constexpr int32_t StarterPackCount = 3;

  // The lose screen's prize for a prize count: the last entry covers every higher count.
  static int32_t PrizeCoinsFor(int prizeCount, bool doubled);
  // The item-price factor for the level being loaded: levels 1 and 2 use the first entry.
  static float StoreLevelMultiplierFor(int loadingLevel);
  static int32_t PowerUpCostOf(int powerUpKind);  // 0 for a value outside the enumeration

  // Remote-backed values.
  static TimeSpan TryCharacterFrequency();  // minutes
  static TimeSpan OfferDuration();          // hours
  static TimeSpan TimeBetweenOffers();      // hours
  // Hours of the current starter pack; zero when the remote configuration has no key for it.
  static TimeSpan StarterPackDuration();
  static bool StarterPackNextDiscountAvailable();

 private:
  static std::string StarterPackDurationKey(int modifier);
  static int32_t RemoteInt(const std::string& key);
};

}  // namespace quarn
