/*
 * Translates between enemy kinds and their names through one table indexed by the enum's value.
 */
#include "game/world/EnemyTag.hpp"

namespace quarn {

const std::array<std::string_view, EnemyTagCount>& EnemyTagNames() {
  // The order must follow the enum: entry 3 is Spider because EnemyTag::Spider is 3.
  static constexpr std::array<std::string_view, EnemyTagCount> kNames = {
      "Crab", "FireballThrower", "BabyDragon", "Spider", "WarriorPig", "WildPig", "Thwomp"};
  return kNames;
}

std::string_view EnemyTagName(EnemyTag tag) {
  // A negative tag turns into a huge size_t, so the single comparison below catches both ends of
  // the range and yields an empty name.
  auto i = static_cast<size_t>(tag);
  return i < EnemyTagNames().size() ? EnemyTagNames()[i] : std::string_view();
}

std::optional<EnemyTag> ParseEnemyTag(std::string_view name) {
  const auto& names = EnemyTagNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<EnemyTag>(i);
  return std::nullopt;
}

bool IsEnemyTagName(std::string_view name) {
  return ParseEnemyTag(name).has_value();
}

}  // namespace quarn
