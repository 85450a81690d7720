/*
 * Parses the redeem server's JSON answer into plain fields, then applies them to the save in a
 * separate step. The constructor reads member after member and stops at the first bad one through
 * Refuse, which clears valid_ and stores the reason. Fields read before a refusal keep their
 * values, so callers have to check Valid() before using them; Apply checks it itself. Apply raises
 * levels and scores but adds amounts, so applying the same result twice grants the amounts twice.
 */
#include "game/progression/CodeResult.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/Regex.hpp"
#include "game/core/GameServices.hpp"
#include "game/progression/Characters.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

namespace {
int SaturatingAdd(int a, int32_t b) {
  // The sum is made in 64 bits so it cannot overflow before the clamp: 2147483000 + 1000 gives
  // 2147484000, which becomes 2147483647.
  const int64_t sum = int64_t(a) + b;
  return int(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// False when the member is there but no count: a negative grant is refused, not subtracted.
bool ReadCount(const nlohmann::json& j, const char* key, int32_t& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number_integer()) return false;
  // Unsigned values are compared as uint64_t, because one above the int64_t range would turn
  // negative if read as int64_t and slip under the limit.
  const bool isUnsigned = it->is_number_unsigned();
  if (!isUnsigned && it->get<int64_t>() < 0) return false;
  if (isUnsigned ? it->get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                 : it->get<int64_t>() > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(it->get<int64_t>());
  return true;
}
}  // namespace

bool CodeResult::Refuse(std::string why) {
  refusal_ = std::move(why);
  valid_ = false;
  return false;
}

bool CodeResult::ReadPowerUps(std::string_view text) {
  if (text.size() > eng::Regex::MaxInputBytes) return Refuse("power_ups is too long");
  eng::Regex pattern(powerUpsPattern);
  // Only the parts that match the pattern are read; text between matches is skipped, and a text
  // without a match is accepted and grants nothing.
  for (const eng::Regex::Match& m : pattern.FindAll(text)) {
    const PowerUpKind kind = PowerUpKindFromName(m.Group(1));
    if (kind == PowerUpKind::None) return Refuse("power_ups names no power-up: " + m.Group(1));
    int64_t count = 0;
    for (char c : m.Group(2)) {
      count = count * 10 + (c - '0');
      // Checked after each digit, so count stops just past the 32-bit limit and a long run of
      // digits cannot overflow the 64-bit value.
      if (count > std::numeric_limits<int32_t>::max()) return Refuse("power_ups count is too large");
    }
    PowerUpCounts[kind] = static_cast<int32_t>(count);  // a later entry of a kind replaces the earlier
  }
  return true;
}

CodeResult::CodeResult(std::string_view jsonText) {
  // The last argument turns exceptions off: malformed text yields a discarded value, which is not
  // an object and is refused below.
  auto j = nlohmann::json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
  if (!j.is_object()) {
    eng::Log::Info("Empty code");
    Refuse("the answer is not a JSON object");
    return;
  }
  // Set before the members are read, so that a later Refuse has the last word.
  valid_ = true;
  const std::pair<const char*, int32_t*> counts[] = {{"mission_level", &MissionLevel},
                                                     {"top_score", &BestScore},
                                                     {"save_me", &SaveMe},
                                                     {"dragon_scales", &DragonScales}};
  for (const auto& [key, field] : counts) {
    if (!ReadCount(j, key, *field)) {
      Refuse(std::string(key) + " is not a whole number from 0 to 2147483647");
      return;
    }
  }
  if (auto it = j.find("has_bought_in_shop"); it != j.end()) {
    if (!it->is_boolean()) {
      Refuse("has_bought_in_shop is not true or false");
      return;
    }
    HasBoughtInShop = it->get<bool>();
  }
  if (auto it = j.find("characters"); it != j.end()) {
    if (!it->is_string()) {
      Refuse("characters is not a text");
      return;
    }
    const std::string names = it->get<std::string>();
    size_t start = 0;
    // With "A,B" start goes 0, 2, 4 and the loop ends at 4 > 3. An empty text or a trailing comma
    // adds an empty name, which counts towards the limit and is skipped by Apply.
    while (start <= names.size()) {
      size_t comma = names.find(',', start);
      if (comma == std::string::npos) comma = names.size();
      Characters.push_back(names.substr(start, comma - start));
      if (Characters.size() > MaxCharacters) {
        Refuse("characters names too many");
        return;
      }
      start = comma + 1;
    }
  }
  if (auto it = j.find("power_ups"); it != j.end()) {
    if (!it->is_string()) {
      Refuse("power_ups is not a text");
      return;
    }
    // The return value is not needed, since a refusal has already cleared valid_ and nothing is
    // read after this.
    ReadPowerUps(it->get<std::string>());
  }
}

void CodeResult::Apply(const std::function<void(int32_t)>& onEarned) const {
  if (!valid_) return;
  SaveGame& save = SaveGame::Instance();
  // A level at or below the player's own changes nothing; a higher one also clears the three
  // completed-mission flags.
  if (save.MissionLevel() < MissionLevel) {
    save.SetMissionLevel(MissionLevel);
    save.SetCompletedMissions({false, false, false});
  }
  if (save.BestScore() < BestScore) {
    save.SetBestScore(BestScore);
    GameServices::PostScore(BestScore);
  }
  save.SetSaveMeCoins(SaturatingAdd(save.SaveMeCoins(), SaveMe));
  if (HasBoughtInShop) eng::Engine::Current().GetPrefs().SetInt("HasBoughtInShop", 1);
  // Characters is the field here; in front of "::" the same name finds the catalogue class,
  // because that lookup ignores data members.
  for (const std::string& name : Characters) {
    if (name.empty()) continue;
    // Only characters of the catalogue: a name from outside never makes a key of its own.
    if (Characters::HasInstance() && Characters::Instance().ByName(name))
      save.SetCharacterOwned(name, true);
    else
      eng::Log::Warning("Redeem code names no character: " + name.substr(0, 32));
  }
  save.SetHardCurrency(SaturatingAdd(save.HardCurrency(), DragonScales));
  if (onEarned && DragonScales > 0) onEarned(DragonScales);
  for (const auto& [kind, count] : PowerUpCounts) save.IncreasePowerUpCount(ToString(kind), count);
  // Written once at the end, after all grants are set.
  save.Save(false);
}

}  // namespace quarn
