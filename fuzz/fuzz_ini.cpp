#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.hpp"
#include "engine/platform/Ini.hpp"
#include "fuzz/FuzzInput.hpp"

// Parses arbitrary text and checks that every listed key can be read back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const eng::Ini ini = eng::Ini::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const std::string& section : ini.SectionNames()) {
    if (!ini.HasSection(section)) std::abort();
    for (const std::string& key : ini.KeyNames(section)) {
      if (!ini.HasKey(section, key)) std::abort();
      ini.Get(section, key);
    }
  }
  return 0;
}
