/*
 * Keeps the preferences in memory and rewrites the whole JSON file on every change. Construction
 * fills the map from the main file or, failing that, the backup; getters then read only memory.
 * Each setter or delete edits the map and goes through one write path: serialize, turn the current
 * file into the backup, replace the file, sync the folder. That order matters, since the backup
 * has to be taken while the old file still exists. A failed write leaves the new values in memory
 * and marks them dirty, which Flush uses to try again.
 */
#include "engine/platform/FilePrefs.hpp"

#include "engine/platform/DurableFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Log.hpp"

namespace eng {
namespace fs = std::filesystem;

namespace {

// Two digits per field, for file names that sort by time.
std::string StampText(DateTime t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                t.Minute(), t.Second());
  return buf;
}

// Syncing a file does not by itself make its directory entry durable, so a rename needs the folder
// synced too. This is best effort: a folder that cannot be opened is ignored.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FilePrefs::FilePrefs(fs::path folder, const IWallClock* clock)
    : folder_(std::move(folder)),
      file_(folder_ / "prefs.json"),
      backup_(folder_ / "prefs.json.bak"),
      clock_(clock ? clock : &systemClock_) {
  std::error_code ec;
  // The error code overload keeps a failure from throwing here; it shows up later as a failed
  // write.
  fs::create_directories(folder_, ec);
  LoadFromDisk();
}

bool FilePrefs::Parse(std::string_view text, Values& out) {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  // Cleared only once the text is known to be an object, so a failed parse leaves `out` untouched.
  out.clear();
  for (auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      out.insert_or_assign(key, Value(value.get<std::string>()));
    } else if (value.is_number_integer() && value >= INT_MIN && value <= INT_MAX) {
      out.insert_or_assign(key, Value(value.get<int>()));
    } else {
      // Kept as its JSON text rather than dropped: the next write would otherwise lose it for good, and
      // its reader (the save store, say) can see that it is not what it wrote.
      Log::Warning("Preferences value of an unsupported kind kept as text: " + key);
      // For example 3000000000, above INT_MAX, becomes the string "3000000000", and true becomes
      // "true".
      out.insert_or_assign(key, Value(value.dump()));
    }
  }
  return true;
}

std::string FilePrefs::Serialize(const Values& values) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) {
    if (const auto* s = std::get_if<std::string>(&value))
      doc[key] = *s;
    else
      doc[key] = std::get<int>(value);
  }
  // Text that is not valid UTF-8 cannot be stored in JSON; such bytes become U+FFFD rather than failing.
  return doc.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool FilePrefs::TryRead(const fs::path& path, Values& out) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec || size > MaxFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  // An empty file passes this read with zero bytes and is then refused by Parse, so it counts as
  // unreadable.
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) return false;
  if (!Parse(text, out)) return false;
  lastText_ = std::move(text);
  return true;
}

void FilePrefs::MoveAside(const fs::path& path) {
  std::string base = path.filename().string() + ".unreadable-" + StampText(clock_->Now());
  fs::path target = folder_ / base;
  std::error_code ec;
  // A second file moved aside within the same second gets "-2", the next "-3", so an earlier one
  // is not overwritten.
  for (int i = 2; fs::exists(target, ec); ++i) target = folder_ / (base + "-" + std::to_string(i));
  fs::rename(path, target, ec);
  if (ec) {
    Log::Error("Preferences file unreadable and could not be moved aside: " + path.string());
    return;
  }
  Log::Error("Preferences file unreadable, kept as " + target.string());
}

void FilePrefs::LoadFromDisk() {
  std::error_code ec;
  if (fs::exists(file_, ec)) {
    if (TryRead(file_, values_)) return;
    values_.clear();
    MoveAside(file_);
  }
  if (!fs::exists(backup_, ec)) return;
  // After a restore the main file is still absent. The next Write finds nothing to back up, so
  // this backup stays in place until a later write.
  if (TryRead(backup_, values_)) {
    Log::Warning("Preferences restored from backup " + backup_.string());
    return;
  }
  values_.clear();
  lastText_.clear();
  MoveAside(backup_);
  Log::Error("Preferences backup unreadable, starting empty");
}

// The current file becomes the backup without a moment in which either name is missing: a hard link is
// renamed over the old backup. Where links are not supported, the known text is written instead.
void FilePrefs::KeepBackup() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  fs::path link = backup_;
  link += ".tmp";
  ::unlink(link.c_str());
  // The link shares its data with the current file, so this relies on DurableFile::Write renaming
  // a new file into place, not overwriting the old one.
  if (::link(file_.c_str(), link.c_str()) == 0) {
    if (::rename(link.c_str(), backup_.c_str()) != 0) ::unlink(link.c_str());
    return;
  }
  if (!lastText_.empty()) DurableFile::Write(backup_, lastText_);
}

void FilePrefs::Write() {
  std::string text = Serialize(values_);
  KeepBackup();
  if (!DurableFile::Write(file_, text)) {
    dirty_ = true;
    Log::Error("Preferences could not be written: " + file_.string());
    return;
  }
  SyncFolder(folder_);
  // Updated only after success, because KeepBackup may write this text out as the previous
  // version.
  lastText_ = std::move(text);
  dirty_ = false;
}

bool FilePrefs::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

std::string FilePrefs::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  // A value of the other kind is not converted: a stored 5 gives the fallback here, not "5".
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::string(fallback);
  return std::get<std::string>(it->second);
}

int FilePrefs::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
  return std::get<int>(it->second);
}

void FilePrefs::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
  Write();
}

void FilePrefs::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), Value(value));
  Write();
}

void FilePrefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Deleting an absent key writes nothing, so the backup is not replaced by a copy of the current
  // file.
  if (it == values_.end()) return;
  values_.erase(it);
  Write();
}

void FilePrefs::DeleteAll() {
  values_.clear();
  Write();
}

void FilePrefs::Flush() {
  if (dirty_) Write();
}

}  // namespace eng
