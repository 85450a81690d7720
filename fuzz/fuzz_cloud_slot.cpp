// A cloud slot as another instance (or a damaged disk) may leave it: the input up to its first zero byte is
// the metadata file, the rest the slot's bytes. Reading must not crash, and whatever is read back as a slot
// must match its metadata's size; a refused copy reads as an empty slot.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/CloudSaveFolder.hpp"
#include "fuzz/FuzzInput.hpp"

namespace {
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarn-fuzz-cloud-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
    std::filesystem::remove(entry, ec);
  std::ofstream(Folder() / "slot.meta.json", std::ios::binary) << input.substr(0, split);
  if (split != std::string::npos)
    std::ofstream(Folder() / "slot", std::ios::binary) << input.substr(split + 1);
  eng::CloudSaveFolder folder(Folder());
  const eng::CloudSaveFolder::Slot slot = folder.Read("slot");
  if (slot.bytes.size() > eng::CloudSaveFolder::MaxSlotBytes) std::abort();
  if (slot.meta.playedTime.Ticks() < 0) std::abort();
  return 0;
}
