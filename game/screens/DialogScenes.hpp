#pragma once
#include <string>
#include <vector>

namespace eng {
class Engine;
}  // namespace eng

namespace quarn {

// The settings and the small dialogs around them (rate us, thanks, the game-services notice, the
// purchase confirmation): their component types and one additive GUI scene per screen, built by code
// under the name and build index that the GUI's view list gives it.
class DialogScenes {
 public:
  static void RegisterTypes(eng::Engine& engine);
  static void Register(eng::Engine& engine);
  // Builds the named screen's objects into the scene being built; false for a name it does not know.
  static bool Build(eng::Engine& engine, const std::string& scene);
  static std::vector<std::string> Names();
};

}  // namespace quarn
