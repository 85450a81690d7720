/*
 * Sends unlocks to the provider, finding each identifier by the achievement's type name. Init
 * waits for sign-in and then reports the whole map of unlocks, while ShowAchievement reports a
 * single one and does nothing when signed out.
 */
#include "game/progression/ProviderImplementation.hpp"

#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/services/GameServicesProvider.hpp"
#include "game/core/GameServices.hpp"
#include "game/progression/GameServicesConfig.hpp"

namespace quarn::Achievements {

bool ProviderImplementation::Authenticated() const {
  return eng::GameServicesProvider::Of(engine_).Authenticated();
}

void ProviderImplementation::Report(AchievementType type) {
  const auto& ids = GameServicesConfig::Of(engine_).AchievementIds;
  auto it = ids.find(AchievementTypeName(type));
  // A type with no configured identifier is skipped without a message.
  if (it == ids.end()) return;
  // Progress 100 unlocks it; the provider's answer is not needed.
  eng::GameServicesProvider::Of(engine_).ReportAchievement(it->second, nullptr);
}

// The map is held by reference across the wait, so it must outlive the routine; unlocks entered in
// it before sign-in are still reported.
eng::Routine ProviderImplementation::Init(const AchievedMap& achieved) {
  while (!Authenticated()) co_await eng::NextFrame{};
  eng::Log::Info("Achievements.AndroidImplementation reporting all");
  for (const auto& [type, unlocked] : achieved)
    if (unlocked) Report(type);
}

eng::Routine ProviderImplementation::ShowAchievement(AchievementType type) {
  if (!Authenticated()) co_return;
  eng::Log::Info("Android Report Achievement " + std::string(AchievementTypeName(type)));
  Report(type);
}

void ProviderImplementation::ShowAchievementUI(std::function<void()> callback) {
  (void)callback;  // the provider's screen is modal and calls nothing back
  GameServices::ShowProviderAchievements();
}

}  // namespace quarn::Achievements
