#pragma once
#include <functional>

namespace quarn {

// The game's one way into the game-services provider: sign-in with the cloud-save download, scores
// and the provider's own screens. While the provider works, the GUI and game input are held off.
class GameServices {
 public:
  using Action = std::function<void()>;

  static bool Disabled();
  static void Initialize();
  static void LoadGooglePlayServices(bool force, Action afterLoad);
  static void PostScore(int score);
  static void ShowLeaderboard(Action afterShow);
  static void ShowAchievements(Action afterShow);
  // Taps and swipes reach the GUI and the heroine, or neither (while a provider screen or a video is up).
  static void SetInputEnabled(bool enabled);

 private:
  static void ShowProviderScreen(const char* what, Action afterShow);
};

}  // namespace quarn
