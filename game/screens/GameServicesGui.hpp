#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Component.hpp"
#include "game/progression/GameServicesScreens.hpp"

namespace quarn {

class GameServicesAchievementsView;
class GameServicesLeaderboardView;
class GameServicesSignInView;

// Puts the local game-services provider's screens on the GUI: installed as the provider's screens while
// it lives, it shows each once the GUI is ready. Without the screen's GUI scene the question is
// declined and a list closes at once, each with a warning, so no caller waits for ever.
class GameServicesGui : public eng::ComponentOf<GameServicesGui>, public GameServicesScreens {
 public:
  void ShowSignIn(const std::string& player, std::function<void(bool accepted)> answer) override;
  void ShowLeaderboard(const std::vector<eng::LeaderboardEntry>& scores,
                       std::function<void()> closed) override;
  void ShowAchievements(const std::vector<AchievementEntry>& entries, std::function<void()> closed) override;

  static GameServicesSignInView* SignInView();
  static GameServicesLeaderboardView* LeaderboardView();
  static GameServicesAchievementsView* AchievementsView();

  void OnCreate() override;
  void OnDestroy() override;
  static void Describe(eng::TypeBuilder<GameServicesGui>& t);

 private:
  // Runs `show` once the GUI is ready (at once when it is).
  static void WhenReady(std::function<void()> show);
  static void Connect(GameServicesLeaderboardView* board, GameServicesAchievementsView* list);
};

}  // namespace quarn
