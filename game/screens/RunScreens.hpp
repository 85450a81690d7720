#pragma once
#include <string_view>

namespace eng {
class Engine;
}

namespace quarn {

// The screens of a run, built from code as GUI scenes: the splash, the start screen, the loading
// indicator, the HUD (stats, items, pause button, mission pop-up) and the tutorial's hints. Each is
// registered under its scene name with a fixed build index, so the GUI's view list loads it.
struct RunScreens {
  static constexpr std::string_view Names[] = {"Splash",
                                               "StartView",
                                               "LoadingView",
                                               "InGameStatsView",
                                               "ItemsView",
                                               "PauseButtonView",
                                               "InGameMissionCompleteView",
                                               "TutorialView"};
  // A scene's build index: 100 + its registry slot (the splash, which has none, comes after them).
  static int BuildIndex(std::string_view name);
  static void Register(eng::Engine& engine);
  static void RegisterTypes(eng::Engine& engine);
};

}  // namespace quarn
