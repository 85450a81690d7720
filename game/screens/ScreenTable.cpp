/*
 * Looks screens up by exact name in table order, so of two entries with the same name the first is
 * built.
 */
#include "game/screens/ScreenTable.hpp"

namespace quarn {

bool ScreenTable::Build(eng::Engine& engine, const std::string& scene) const {
  for (const Entry& e : Entries)
    if (scene == e.Scene) {
      e.Build(engine);
      return true;
    }
  return false;
}

std::vector<std::string> ScreenTable::Names() const {
  std::vector<std::string> names;
  for (const Entry& e : Entries) names.emplace_back(e.Scene);
  return names;
}

}  // namespace quarn
