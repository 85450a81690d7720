#pragma once
#include <filesystem>
#include <string>

namespace eng {

// Files the player's progress lives in are replaced whole: the text goes to a temp file beside the
// target, which is synced and renamed over it, then the folder is synced. A crash at any point leaves
// either the old file or the new one, never a mix.
struct DurableFile {
  static bool Write(const std::filesystem::path& path, const std::string& text);
};

}  // namespace eng
