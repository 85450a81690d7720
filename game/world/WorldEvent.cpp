/*
 * Pairs each tower variant with its text name in one static table, built on the first call.
 */
#include "game/world/WorldEvent.hpp"

const std::vector<std::pair<std::string, quarn::WorldEvent>>* eng::EnumNames<quarn::WorldEvent>::Get() {
  using E = quarn::WorldEvent;
  static const std::vector<std::pair<std::string, E>> names = {{"Default", E::Default},
                                                               {"Halloween", E::Halloween}};
  return &names;
}
