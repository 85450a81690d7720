#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/TypeInfo.hpp"

namespace quarn {

// The purchasable items, counted in the save per kind. The names are item names and save keys too.
enum class PowerUpKind : int32_t {
  BombX1 = 0,
  BombX3 = 1,
  Parachute = 2,
  HardBoots = 3,
  HammerFall = 4,
  CoinMagnet = 5,
  FireWeapon = 6,
  Armor = 7,
  None = 8,
};

inline constexpr int PowerUpKindCount = 8;  // the kinds before None

const char* ToString(PowerUpKind kind);
// None for a name that is no kind.
PowerUpKind PowerUpKindFromName(std::string_view name);

}  // namespace quarn

template <>
struct eng::EnumNames<quarn::PowerUpKind> {
  static const std::vector<std::pair<std::string, quarn::PowerUpKind>>* Get();
};
