#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/mechanics/PowerUpKind.hpp"

namespace quarn {

// What one answer of the code-redemption server grants. Every member is optional (a missing number
// reads 0, a missing flag false); an answer that is not a JSON object, or whose members are of the wrong
// type, negative, beyond a 32-bit count, or name an unknown power-up, is refused whole: Valid() is false
// and Apply() changes nothing.
class CodeResult {
 public:
  static constexpr const char* powerUpsPattern = "\\[(\\w+),\\s*(\\d+)\\]";
  static constexpr size_t MaxCharacters = 64;

  int32_t MissionLevel = 0;
  int32_t BestScore = 0;
  int32_t SaveMe = 0;
  bool HasBoughtInShop = false;
  int32_t DragonScales = 0;
  std::vector<std::string> Characters;
  std::map<PowerUpKind, int32_t> PowerUpCounts;

  explicit CodeResult(std::string_view jsonText);
  bool Valid() const { return valid_; }
  // Why the answer was refused; empty when it is valid.
  const std::string& Refusal() const { return refusal_; }

  // Raises the mission level and best score, adds the amounts (saturating), marks characters owned and
  // the shop flag, then saves. The earned premium currency is handed to onEarned.
  void Apply(const std::function<void(int32_t dragonScales)>& onEarned = nullptr) const;

 private:
  bool Refuse(std::string why);
  bool ReadPowerUps(std::string_view text);

  bool valid_ = false;
  std::string refusal_;
};

}  // namespace quarn
