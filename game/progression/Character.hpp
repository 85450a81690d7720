#pragma once
#include <string>

#include "game/world/WorldEvent.hpp"

namespace quarn {

// One playable heroine of the catalogue.
struct Character {
  std::string Name;
  std::string Scene;  // "Character" + Name
  bool Enabled = true;
  int MinPreviousCharacters = 0;
  quarn::WorldEvent WorldEvent = quarn::WorldEvent::Default;
};

}  // namespace quarn
