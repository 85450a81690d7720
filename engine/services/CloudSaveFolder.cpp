/*
 * Stores save slots as a data file plus a metadata file, or in maps when the folder path is empty.
 * Read and Commit take the folder lock and go through ReadUnlocked, which tells an empty slot (a
 * default Slot) from a damaged one (nullopt); MoveAside renames damaged pairs, which then count as
 * empty. Commit compares versions and played times, raises the version and writes both files.
 * ReadText and WriteText handle single files without taking the lock. Names are used as given, so
 * applying ValidName is up to the caller.
 */
#include "engine/services/CloudSaveFolder.hpp"

#include "engine/platform/DurableFile.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Log.hpp"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr const char* MetaSuffix = ".meta.json";
constexpr const char* LockName = ".lock";

// Nullopt when the file is missing; a file longer than maxBytes reads as its first maxBytes + 1 bytes,
// so the caller sees it is too long without reading all of it.
std::optional<std::string> ReadCapped(const fs::path& path, size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(maxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer ends the read early; gcount tells how much arrived, and the
  // zero padding behind it is cut off.
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Leading zeros keep the text at 16 digits, so 255 becomes 00000000000000ff; the 17th character of
// the buffer is the terminator. ReadUnlocked compares checksums as these texts.
std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string MetaText(const SavedGameMeta& meta, const std::string& bytes) {
  nlohmann::json j = {{"description", meta.description},
                      {"played_ms", meta.playedTime.Ticks() / TimeSpan::TicksPerMillisecond},
                      {"version", meta.version},
                      {"bytes", bytes.size()},
                      {"checksum", Hex(CloudSaveFolder::Checksum(bytes))}};
  return j.dump();
}

// The slot's metadata when every field is present, of its type and in range.
std::optional<SavedGameMeta> ParseMeta(const std::string& text, size_t& size, std::string& checksum) {
  // With exceptions switched off, malformed text yields a discarded value, which fails the object
  // test below.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto description = j.find("description");
  auto played = j.find("played_ms");
  auto version = j.find("version");
  auto bytes = j.find("bytes");
  auto sum = j.find("checksum");
  if (description == j.end() || !description->is_string() || played == j.end() ||
      !played->is_number_integer() || version == j.end() || !version->is_number_unsigned() ||
      bytes == j.end() || !bytes->is_number_unsigned() || sum == j.end() || !sum->is_string())
    return std::nullopt;
  const int64_t ms = played->get<int64_t>();
  // The upper bound keeps the multiplication by TicksPerMillisecond from overflowing int64_t. A
  // stored number above INT64_MAX turns negative in the conversion and is refused by the first
  // test.
  if (ms < 0 || ms > INT64_MAX / TimeSpan::TicksPerMillisecond) return std::nullopt;
  if (bytes->get<uint64_t>() > CloudSaveFolder::MaxSlotBytes) return std::nullopt;
  SavedGameMeta meta;
  meta.description = description->get<std::string>();
  meta.playedTime = TimeSpan(ms * TimeSpan::TicksPerMillisecond);
  meta.version = version->get<uint64_t>();
  size = bytes->get<size_t>();
  checksum = sum->get<std::string>();
  return meta;
}

}  // namespace

CloudSaveFolder::CloudSaveFolder(fs::path folder) : folder_(std::move(folder)) {
  if (folder_.empty()) return;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (!fs::is_directory(folder_, ec)) Log::Error("Cloud save folder cannot be made: " + folder_.string());
}

bool CloudSaveFolder::ValidName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// The result is stored in the metadata, so a change to this calculation would make existing slots
// read as damaged. The multiplication wraps modulo 2^64, which is well defined for unsigned
// values.
uint64_t CloudSaveFolder::Checksum(const std::string& bytes) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  // Reading bytes as unsigned char avoids sign extension: where char is signed, 0x80 and above
  // would otherwise flip the upper bits of h and give another checksum.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Blocks until the current holder lets go. flock ties the lock to this open file, so a second Lock
// in the same process, even on the same thread, would wait for the first forever; code running
// under a Lock must therefore call ReadUnlocked and not Read.
CloudSaveFolder::Lock::Lock(const CloudSaveFolder& folder) {
  if (folder.folder_.empty()) return;
  fd_ = ::open((folder.folder_ / LockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ >= 0) ::flock(fd_, LOCK_EX);
}

CloudSaveFolder::Lock::~Lock() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
}

std::optional<CloudSaveFolder::Slot> CloudSaveFolder::ReadUnlocked(const std::string& name) {
  if (folder_.empty()) {
    auto it = memory_.find(name);
    return it == memory_.end() ? Slot{} : it->second;
  }
  const fs::path data = folder_ / name;
  std::optional<std::string> metaText = ReadCapped(folder_ / (name + MetaSuffix), MaxMetaBytes);
  std::optional<std::string> bytes = ReadCapped(data, MaxSlotBytes);
  // Neither file present means the slot has not been written; one without the other counts as
  // damage.
  if (!metaText && !bytes) return Slot{};
  if (!metaText || !bytes || metaText->size() > MaxMetaBytes || bytes->size() > MaxSlotBytes)
    return std::nullopt;
  size_t size = 0;
  std::string checksum;
  std::optional<SavedGameMeta> meta = ParseMeta(*metaText, size, checksum);
  if (!meta || size != bytes->size() || checksum != Hex(Checksum(*bytes))) return std::nullopt;
  return Slot{*meta, std::move(*bytes)};
}

void CloudSaveFolder::MoveAside(const std::string& name, const std::string& why) {
  const std::string suffix = ".damaged-" + Stamp();
  std::error_code ec;
  for (const std::string& file : {name, name + MetaSuffix}) {
    const fs::path from = folder_ / file;
    if (!fs::exists(from, ec)) continue;
    fs::path to = folder_ / (file + suffix);
    // Stamps are only as fine as a second and rename would replace an existing file, so taken
    // names get -2, -3 and so on. The data and metadata files are numbered independently.
    for (int i = 2; fs::exists(to, ec); ++i) to = folder_ / (file + suffix + "-" + std::to_string(i));
    fs::rename(from, to, ec);
  }
  Log::Warning("Cloud save " + name + " is damaged (" + why + "), kept aside as " + name + suffix);
}

CloudSaveFolder::Slot CloudSaveFolder::Read(const std::string& name) {
  // Held through MoveAside too, so that another instance cannot commit a good pair between the
  // failed check and the renaming.
  Lock lock(*this);
  if (std::optional<Slot> slot = ReadUnlocked(name)) return std::move(*slot);
  MoveAside(name, "unreadable metadata, or bytes that do not match their size and checksum");
  return Slot{};
}

CloudSaveFolder::CommitResult CloudSaveFolder::Commit(const std::string& name, const SavedGameMeta& meta,
                                                      const std::string& bytes) {
  // ReadUnlocked treats a longer file as damaged, so an oversized slot could not be read back.
  if (bytes.size() > MaxSlotBytes) return CommitResult::Failed;
  Lock lock(*this);
  std::optional<Slot> current = ReadUnlocked(name);
  if (!current) {
    MoveAside(name, "found while writing over it");
    current = Slot{};
  }
  // Both conditions are needed for a conflict. With a slot at version 5 and 60 minutes played, a
  // commit from version 4 with 50 or 60 minutes is turned down; one from version 4 with 70
  // minutes, or from version 5 with 50, is written as version 6.
  if (meta.version < current->meta.version && current->meta.playedTime >= meta.playedTime) {
    Log::Info("Cloud save conflict on " + name + ": the copy with the longer play time is kept");
    return CommitResult::KeptLonger;
  }
  Slot written{meta, bytes};
  // Counted from the stored slot and not from meta, so the number still rises when a commit from
  // an older opening wins.
  written.meta.version = current->meta.version + 1;
  if (folder_.empty()) {
    memory_[name] = std::move(written);
    return CommitResult::Written;
  }
  // Bytes first: a stop between the two writes leaves a checksum mismatch, never a wrong pairing.
  if (!DurableFile::Write(folder_ / name, bytes) ||
      !DurableFile::Write(folder_ / (name + MetaSuffix), MetaText(written.meta, bytes)))
    return CommitResult::Failed;
  return CommitResult::Written;
}

std::optional<std::string> CloudSaveFolder::ReadText(const std::string& name, size_t maxBytes) const {
  if (folder_.empty()) {
    auto it = memoryTexts_.find(name);
    return it == memoryTexts_.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  std::optional<std::string> text = ReadCapped(folder_ / name, maxBytes);
  // ReadCapped delivers one byte more than the limit for a longer file; such a text is dropped
  // whole instead of being returned cut.
  if (text && text->size() > maxBytes) return std::nullopt;
  return text;
}

bool CloudSaveFolder::WriteText(const std::string& name, const std::string& text) {
  if (folder_.empty()) {
    memoryTexts_[name] = text;
    return true;
  }
  return DurableFile::Write(folder_ / name, text);
}

}  // namespace eng
