#pragma once
#include <cstdint>

#include "game/world/EnemyTag.hpp"

namespace quarn {

// The levels an enemy kind may appear in: zero-based indices i with MinLevelIndex <= i < MaxLevelIndex.
struct EnemyDef {
  quarn::EnemyTag EnemyTag = EnemyTag::Crab;
  int32_t MinLevelIndex = 0;
  int32_t MaxLevelIndex = 10;

  bool AllowedAt(int levelIndex) const { return MinLevelIndex <= levelIndex && levelIndex < MaxLevelIndex; }
};

}  // namespace quarn
