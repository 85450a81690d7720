// The scheduled-notifications file of the save folder: any text must load without a crash and keep at most
// the capped number of reminders, each with an identifier that can be cancelled.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/NotificationServiceLocal.hpp"
#include "fuzz/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static const std::filesystem::path file = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarn-fuzz-notify-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern) / "notifications.json";
  }();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      << std::string(reinterpret_cast<const char*>(data), size);
  eng::NotificationServiceLocal service(file);
  const auto scheduled = service.Scheduled();
  if (scheduled.size() > eng::NotificationServiceLocal::MaxScheduled) std::abort();
  for (const auto& n : scheduled)
    if (n.id < 0) std::abort();
  if (!scheduled.empty()) service.Cancel(scheduled.front().id);
  return 0;
}
