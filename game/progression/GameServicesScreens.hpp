#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/services/GameServicesProvider.hpp"

namespace quarn {

// One achievement as the achievements screen lists it.
struct AchievementEntry {
  std::string Name;  // the type name, also the stem of its texts
  std::string Id;    // the provider's identifier; empty when the configuration has none
  bool Unlocked = false;
};

// The local game-services provider's own screens, built by the GUI. Each one calls its callback exactly
// once, when the player leaves it (the sign-in screen with the player's answer).
class GameServicesScreens {
 public:
  virtual ~GameServicesScreens() = default;
  virtual void ShowSignIn(const std::string& player, std::function<void(bool accepted)> answer) = 0;
  virtual void ShowLeaderboard(const std::vector<eng::LeaderboardEntry>& scores,
                               std::function<void()> closed) = 0;
  virtual void ShowAchievements(const std::vector<AchievementEntry>& entries,
                                std::function<void()> closed) = 0;
};

}  // namespace quarn
