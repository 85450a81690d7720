#pragma once
#include <string>
#include <vector>

namespace eng {
class Engine;
}  // namespace eng

namespace quarn {

// The screens of a run's end and of its pauses: their component types, and one additive GUI scene
// per screen, built by code under the name and build index that the GUI's view list gives it.
class ScreenScenes {
 public:
  static void RegisterTypes(eng::Engine& engine);
  static void Register(eng::Engine& engine);
  // Builds the named screen's objects into the scene being built; false for a name it does not know.
  static bool Build(eng::Engine& engine, const std::string& scene);
  static std::vector<std::string> Names();

  // Registers every screen of the view list's code-built entries ({"Scene": name}) that names holds,
  // built by build under the entry's build index.
  using BuildFn = bool (*)(eng::Engine&, const std::string&);
  static void RegisterListed(eng::Engine& engine, const std::vector<std::string>& names, BuildFn build);
};

}  // namespace quarn
