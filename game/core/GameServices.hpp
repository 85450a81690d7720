#pragma once
#include <functional>
#include <vector>

#include "game/progression/GameServicesScreens.hpp"

namespace quarn {

// The game's one way into the game-services provider: sign-in with the cloud-save download, scores
// and the provider's own screens. While the provider works, the GUI and game input are held off.
//
// Screens call: the sign-in button LoadGooglePlayServices(true, done) (sign-out:
// GooglePlayManager::Instance().Logout()), the leaderboard button ShowLeaderboard(done), the
// achievements button ShowAchievements(done). The GUI installs the provider's screens with SetScreens.
class GameServices {
 public:
  using Action = std::function<void()>;

  static bool Disabled();
  static void Initialize();
  // A forced load (the player asked to sign in) tries again after an earlier decline.
  static void LoadGooglePlayServices(bool force, Action afterLoad);
  static void PostScore(int score);
  static void ShowLeaderboard(Action afterShow);
  static void ShowAchievements(Action afterShow);
  // Taps and swipes reach the GUI and the heroine, or neither (while a provider screen or a video is up).
  static void SetInputEnabled(bool enabled);

  // The provider's screens for this engine (not owned; null removes them). Without screens the lists
  // are written to the log and the callbacks run at once.
  static void SetScreens(GameServicesScreens* screens);
  static GameServicesScreens* Screens();
  // What the screens show.
  static std::vector<eng::LeaderboardEntry> LeaderboardEntries();
  static std::vector<AchievementEntry> AchievementEntries();
  // Opens the achievements screen without touching input (the achievements' own UI call).
  static void ShowProviderAchievements(Action closed = nullptr);

 private:
  static void ShowProviderScreen(bool leaderboard, Action afterShow);
};

}  // namespace quarn
