#pragma once
#include <string_view>

namespace quarn {

// The achievements, in the order of their save keys and provider identifiers; Size is the count.
enum class AchievementType {
  Queen = 0,
  Princess,
  Duchess,
  Marchioness,
  Countess,
  Viscountess,
  Baroness,
  Dame,
  BestScore120000,
  BestScore90000,
  BestScore60000,
  BestScore30000,
  BestScore24000,
  BestScore18000,
  BestScore12000,
  BestScore6000,
  BestScore1000,
  HappilyEverAfter,
  NoOneLeftBehind,
  ChickenRun,
  Size
};

// The type's name ("Queen", "BestScore1000"); "" for Size.
std::string_view AchievementTypeName(AchievementType type);

}  // namespace quarn
