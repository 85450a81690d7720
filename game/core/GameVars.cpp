/*
 * Looks up tuning tables with out-of-range input handled, and turns whole numbers from the remote
 * configuration into time spans. The starter pack keys are built from the pack index in the save,
 * so those answers depend on the save as well as the configuration.
 */
#include "game/core/GameVars.hpp"

#include "engine/base/Mathx.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/services/FirebaseInit.hpp"

namespace quarn {

int32_t GameVars::PrizeCoinsFor(int prizeCount, bool doubled) {
  const int last = int(PrizeCoins.size()) - 1;
  // A count of 9 is clamped to index 6 and gives 64000, or 128000 doubled; a negative count gives
  // 1000.
  const int32_t coins = PrizeCoins[size_t(eng::Mathx::Clamp(prizeCount, 0, last))];
  return doubled ? coins * 2 : coins;
}

float GameVars::StoreLevelMultiplierFor(int loadingLevel) {
  const int last = int(StoreLevelMultiplier.size()) - 1;
  // Level 5 reads index 3, a factor of 1.3; from level 12 on the factor stays at 2.0.
  return StoreLevelMultiplier[size_t(eng::Mathx::Clamp(loadingLevel - 2, 0, last))];
}

int32_t GameVars::PowerUpCostOf(int powerUpKind) {
  if (powerUpKind < 0 || powerUpKind >= int(PowerUpCost.size())) return 0;
  return PowerUpCost[size_t(powerUpKind)];
}

int32_t GameVars::RemoteInt(const std::string& key) {
  // The service answers in 64 bits; the game's durations are 32-bit counts.
  return static_cast<int32_t>(FirebaseInit::Instance().GetLongValue(key));
}

GameVars::TimeSpan GameVars::TryCharacterFrequency() {
  return TimeSpan(int64_t{RemoteInt("try_character_frequency")} * TimeSpan::TicksPerMinute);
}

GameVars::TimeSpan GameVars::OfferDuration() {
  return TimeSpan::FromHours(RemoteInt("offer_duration_in_hours"));
}

GameVars::TimeSpan GameVars::TimeBetweenOffers() {
  return TimeSpan::FromHours(RemoteInt("time_between_offers_in_hours"));
}

std::string GameVars::StarterPackDurationKey(int modifier) {
  // With a saved index of 1 and modifier 1, the key ends in 2.
  return "starter_pack_duration_in_hours_" +
         std::to_string(SaveGame::Instance().StarterPackIndex() + modifier);
}

GameVars::TimeSpan GameVars::StarterPackDuration() {
  const std::string key = StarterPackDurationKey(0);
  if (!FirebaseInit::Instance().HasKey(key)) return TimeSpan();
  return TimeSpan::FromHours(RemoteInt(key));
}

bool GameVars::StarterPackNextDiscountAvailable() {
  const std::string key = StarterPackDurationKey(1);
  if (!FirebaseInit::Instance().HasKey(key) || RemoteInt(key) <= 0) return false;
  // Index 1 still has a pack after it (2 < 3); index 2 has none, even if a key exists for it.
  return SaveGame::Instance().StarterPackIndex() + 1 < StarterPackCount;
}

}  // namespace quarn
