#pragma once
#include <cstdint>
#include <string>

namespace quarn {

// One level of a run: which transition record opens it, how wide it is, how many ordinary sections it
// draws and how many enemy kinds it may contain.
struct LevelDef {
  std::string Connection;
  int32_t SectionCount = 0;
  int32_t Width = 0;
  int32_t EnemyCount = 0;
};

}  // namespace quarn
