/*
 * Translates power-up kinds to names and back through one table indexed by the enum value, and
 * builds from it the name list handed to the engine.
 */
#include "game/mechanics/PowerUpKind.hpp"

#include <array>

namespace quarn {

namespace {
// The order must follow the enum's values; a swap would silently change names and save keys.
constexpr std::array<const char*, 9> kNames{
    "BombX1", "BombX3", "Parachute", "HardBoots", "HammerFall", "CoinMagnet", "FireWeapon", "Armor", "None"};
}  // namespace

const char* ToString(PowerUpKind kind) {
  // A negative value wraps to a huge index and so falls back to "None".
  auto i = static_cast<size_t>(kind);
  return i < kNames.size() ? kNames[i] : "None";
}

PowerUpKind PowerUpKindFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<PowerUpKind>(i);
  return PowerUpKind::None;
}

}  // namespace quarn

const std::vector<std::pair<std::string, quarn::PowerUpKind>>* eng::EnumNames<quarn::PowerUpKind>::Get() {
  static const std::vector<std::pair<std::string, quarn::PowerUpKind>> names = [] {
    std::vector<std::pair<std::string, quarn::PowerUpKind>> v;
    // The bound is inclusive, so None (8) is listed too.
    for (int i = 0; i <= quarn::PowerUpKindCount; ++i) {
      auto k = static_cast<quarn::PowerUpKind>(i);
      v.emplace_back(quarn::ToString(k), k);
    }
    return v;
  }();
  return &names;
}
