#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/TypeInfo.hpp"

namespace quarn {

// Kind tag of a world object; missions count breaks by it.
enum class WorldObjectType : int32_t {
  None = 0,
  Coin = 1,
  Floor = 2,
  CrackedFloor = 3,
  WarriorPig = 4,
  WildPig = 5,
  Spider = 6,
  Crab = 7,
  Spike = 8,
  Cart = 9,
  FireballCube = 10,
};

const char* ToString(WorldObjectType type);

}  // namespace quarn

template <>
struct eng::EnumNames<quarn::WorldObjectType> {
  static const std::vector<std::pair<std::string, quarn::WorldObjectType>>* Get();
};
