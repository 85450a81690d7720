#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/platform/Prefs.hpp"
#include "engine/platform/WallClock.hpp"

namespace eng {

// Preferences in "prefs.json" inside a folder: a JSON object of string and integer values. Every change is
// written at once and atomically (temp file, fsync, rename), and the version it replaces is kept as
// "prefs.json.bak". A file that cannot be read is moved aside under a timestamped name and logged, then the
// backup is tried before starting empty, so nothing silently wipes the player's progress.
class FilePrefs : public Prefs {
 public:
  using Value = std::variant<std::string, int>;
  using Values = std::map<std::string, Value, std::less<>>;
  static constexpr size_t MaxFileBytes = 8u << 20;

  // `clock` names the files moved aside; the system clock when null. It must outlive the store.
  explicit FilePrefs(std::filesystem::path folder, const IWallClock* clock = nullptr);

  bool HasKey(std::string_view key) const override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  int GetInt(std::string_view key, int fallback = 0) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Retries a write that failed earlier.
  void Flush() override;

  const std::filesystem::path& FilePath() const { return file_; }
  const std::filesystem::path& BackupPath() const { return backup_; }
  // False after a write that did not reach the disk (the values stay in memory).
  bool LastWriteSucceeded() const { return !dirty_; }

  // The file format, exposed for the fuzz target. Parse is false when the text is not a JSON object; members
  // of any other kind than text or a 32-bit integer are skipped with a warning.
  static bool Parse(std::string_view text, Values& out);
  static std::string Serialize(const Values& values);

 private:
  void LoadFromDisk();
  bool TryRead(const std::filesystem::path& path, Values& out);
  void MoveAside(const std::filesystem::path& path);
  void Write();
  void KeepBackup();

  std::filesystem::path folder_, file_, backup_;
  const IWallClock* clock_;
  SystemWallClock systemClock_;
  Values values_;
  std::string lastText_;  // what the file on disk holds, when known
  bool dirty_ = false;
};

}  // namespace eng
