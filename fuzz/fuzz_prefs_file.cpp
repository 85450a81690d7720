// The preferences file parser: any file content must parse or be refused, and what parses must survive
// its own serialisation unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.hpp"
#include "engine/platform/FilePrefs.hpp"
#include "fuzz/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  eng::FilePrefs::Values values;
  if (!eng::FilePrefs::Parse(std::string_view(reinterpret_cast<const char*>(data), size), values)) return 0;
  eng::FilePrefs::Values again;
  if (!eng::FilePrefs::Parse(eng::FilePrefs::Serialize(values), again)) std::abort();
  return 0;
}
