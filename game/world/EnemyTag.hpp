#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarn {

// The enemy kinds a section may contain. Sections carry them as tags, and tags are compared by these
// names as strings, so the spelling binds.
enum class EnemyTag : int32_t {
  Crab = 0,
  FireballThrower = 1,
  BabyDragon = 2,
  Spider = 3,
  WarriorPig = 4,
  WildPig = 5,
  Thwomp = 6
};

inline constexpr int EnemyTagCount = 7;

// Every name in enumeration order.
const std::array<std::string_view, EnemyTagCount>& EnemyTagNames();
std::string_view EnemyTagName(EnemyTag tag);
std::optional<EnemyTag> ParseEnemyTag(std::string_view name);
bool IsEnemyTagName(std::string_view name);

}  // namespace quarn
