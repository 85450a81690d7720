/*
 * Ties a unique on-disk folder to one object's lifetime and adds static helpers that read and
 * write whole files in binary mode.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quarn::test {

// A fresh folder under the system temp folder, removed with everything in it at the end of the test.
class SaveTempDir {
 public:
  SaveTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarn-save-XXXXXX").string();
    // Overwrites the six X's in place, so pattern holds the real name only afterwards.
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~SaveTempDir() {
    // With ec, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy's destructor would delete the folder still in use.
  SaveTempDir(const SaveTempDir&) = delete;
  SaveTempDir& operator=(const SaveTempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  static std::string ReadFile(const std::filesystem::path& path) {
    // A file that can't be opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace quarn::test
