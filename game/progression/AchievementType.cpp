/*
 * Maps each achievement type to the fixed name under which its unlock is saved and announced.
 */
#include "game/progression/AchievementType.hpp"

#include <array>

namespace quarn {

std::string_view AchievementTypeName(AchievementType type) {
  // Indexed by enum value, so both orders must match. Changing a name would lose unlocks saved
  // under the old one.
  static constexpr std::array<std::string_view, static_cast<size_t>(AchievementType::Size)> names = {
      "Queen",           "Princess",         "Duchess",         "Marchioness",
      "Countess",        "Viscountess",      "Baroness",        "Dame",
      "BestScore120000", "BestScore90000",   "BestScore60000",  "BestScore30000",
      "BestScore24000",  "BestScore18000",   "BestScore12000",  "BestScore6000",
      "BestScore1000",   "HappilyEverAfter", "NoOneLeftBehind", "ChickenRun"};
  const auto i = static_cast<size_t>(type);
  // Size converts to 20, one past the last name, and gives the empty view.
  return i < names.size() ? names[i] : std::string_view();
}

}  // namespace quarn
