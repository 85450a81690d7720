// The code-redemption server's answer: any body must parse without a crash, and an accepted answer never
// grants a negative amount.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzInput.hpp"
#include "game/progression/CodeResult.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  quarn::CodeResult result(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!result.Valid()) return 0;
  if (result.SaveMe < 0 || result.DragonScales < 0 || result.MissionLevel < 0 || result.BestScore < 0)
    std::abort();
  for (const auto& [kind, count] : result.PowerUpCounts)
    if (count < 0 || kind == quarn::PowerUpKind::None) std::abort();
  return 0;
}
