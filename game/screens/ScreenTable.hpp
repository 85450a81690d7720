#pragma once
#include <span>
#include <string>
#include <vector>

namespace eng {
class Engine;
}  // namespace eng

namespace quarn {

// A table of screens that code builds: each entry a scene name and the function that builds the
// screen's objects into the scene being built.
struct ScreenTable {
  struct Entry {
    const char* Scene;
    void (*Build)(eng::Engine&);
  };
  std::span<const Entry> Entries;

  // Builds the named screen; false for a name the table does not hold.
  bool Build(eng::Engine& engine, const std::string& scene) const;
  std::vector<std::string> Names() const;
};

}  // namespace quarn
