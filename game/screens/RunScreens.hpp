#pragma once
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace quarn {

// The screens of a run, built by code as GUI scenes: the splash, the start screen, the loading
// indicator, the HUD (stats, items, mission pop-up) and the tutorial's hints. Each is loaded under the
// name and build index that the GUI's view list gives it.
class RunScreens {
 public:
  static void RegisterTypes(eng::Engine& engine);
  static void Register(eng::Engine& engine);
  // Builds the named screen's objects into the scene being built; false for a name it does not know.
  static bool Build(eng::Engine& engine, const std::string& scene);
  static std::vector<std::string> Names();
};

}  // namespace quarn
