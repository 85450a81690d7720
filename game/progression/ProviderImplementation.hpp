#pragma once
#include "game/progression/ImplementationBase.hpp"

namespace eng {
class Engine;
}

namespace quarn::Achievements {

// Reports achievements to the engine's game-services provider, by the identifiers of the game-services
// configuration. Unlocks made while signed out are reported by Init once the player signs in.
class ProviderImplementation : public ImplementationBase {
 public:
  explicit ProviderImplementation(eng::Engine& engine) : engine_(engine) {}

  eng::Routine Init(const AchievedMap& achieved) override;
  eng::Routine ShowAchievement(AchievementType type) override;
  void ShowAchievementUI(std::function<void()> callback) override;

 private:
  bool Authenticated() const;
  void Report(AchievementType type);

  eng::Engine& engine_;
};

}  // namespace quarn::Achievements
