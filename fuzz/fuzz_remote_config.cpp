/*
 * Feeds each input to one parser that is built on the first call with the game's default values
 * and reused afterwards, then aborts if an accepted result breaks a limit on key count, key length
 * or value type.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/loop/Engine.hpp"
#include "engine/services/RemoteConfigFile.hpp"
#include "fuzz/FuzzInput.hpp"
#include "game/services/FirebaseInit.hpp"

// Reads arbitrary text as the remote-configuration file: whatever is accepted has a valid key and
// keeps the type of its default.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  // Declared before the file built from it, so it is constructed first and destroyed last.
  static eng::Engine engine;
  static eng::RemoteConfigFile file = [] {
    eng::RemoteConfigFile f(engine);
    f.SetDefaults(quarn::FirebaseInit::DefaultValues());
    return f;
  }();
  static const eng::RemoteConfigValues defaults = quarn::FirebaseInit::DefaultValues();
  eng::RemoteConfigValues out;
  std::string why;
  if (!file.Parse(std::string_view(reinterpret_cast<const char*>(data), size), out, why)) return 0;
  if (out.size() > eng::RemoteConfigFile::MaxKeys) std::abort();
  for (const auto& [key, value] : out) {
    if (key.empty() || key.size() > eng::RemoteConfigFile::MaxKeyLength) std::abort();
    const auto def = defaults.find(key);
    // Keys without a default may hold any type. A whole number may stand in for a double: int64_t
    // 2 passes against a default of 0.5, but 0.5 against an int64_t default aborts.
    if (def != defaults.end() && def->second.index() != value.index() &&
        !(std::holds_alternative<double>(def->second) && std::holds_alternative<int64_t>(value)))
      std::abort();
  }
  return 0;
}
