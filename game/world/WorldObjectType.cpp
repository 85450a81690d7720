/*
 * Keeps the one table that pairs each WorldObjectType with its name. ToString searches it from the
 * front, so both the type system and the code read the same spelling.
 */
#include "game/world/WorldObjectType.hpp"

namespace quarn {

// The returned pointer refers to a string in the static table, so callers may keep it without
// copying.
const char* ToString(WorldObjectType type) {
  for (auto& [name, value] : *eng::EnumNames<WorldObjectType>::Get())
    if (value == type) return name.c_str();
  // Reached for a value that has no entry in the table.
  return "None";
}

}  // namespace quarn

const std::vector<std::pair<std::string, quarn::WorldObjectType>>*
eng::EnumNames<quarn::WorldObjectType>::Get() {
  using T = quarn::WorldObjectType;
  // Built on the first call and shared afterwards. A new enumerator needs a row here, or ToString
  // reports it as "None".
  static const std::vector<std::pair<std::string, T>> names = {{"None", T::None},
                                                               {"Coin", T::Coin},
                                                               {"Floor", T::Floor},
                                                               {"CrackedFloor", T::CrackedFloor},
                                                               {"WarriorPig", T::WarriorPig},
                                                               {"WildPig", T::WildPig},
                                                               {"Spider", T::Spider},
                                                               {"Crab", T::Crab},
                                                               {"Spike", T::Spike},
                                                               {"Cart", T::Cart},
                                                               {"FireballCube", T::FireballCube}};
  return &names;
}
