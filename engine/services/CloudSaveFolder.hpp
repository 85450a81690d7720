#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/services/GameServicesProvider.hpp"

namespace eng {

// The saved-games slots of the local game-services provider, one pair of files per slot in a folder that
// several game instances may share: "<name>" holds the slot's bytes exactly, "<name>.meta.json" its
// description, played time, version, size and checksum. Writes are atomic (temp file, fsync, rename) and
// made under a lock on the folder, so two instances never interleave. A copy whose metadata is unreadable
// or whose bytes do not match their size and checksum (cut short, overwritten) is moved aside under a
// timestamped name and logged; the slot then reads as empty, so a damaged cloud copy is never taken for
// progress and the next upload starts it afresh. With an empty folder path the slots live in memory.
class CloudSaveFolder {
 public:
  static constexpr size_t MaxSlotBytes = 8u << 20;
  static constexpr size_t MaxMetaBytes = 64u << 10;

  struct Slot {
    SavedGameMeta meta;
    std::string bytes;
  };
  enum class CommitResult { Written, KeptLonger, Failed };

  explicit CloudSaveFolder(std::filesystem::path folder);

  const std::filesystem::path& Folder() const { return folder_; }
  // Letters, digits, '.', '-' and '_', not starting with '.', at most 64 characters.
  static bool ValidName(const std::string& name);

  Slot Read(const std::string& name);
  // A commit from an opening older than the slot's version is a conflict: the snapshot with the longer
  // played time stays. The written copy's version is one above the slot's.
  CommitResult Commit(const std::string& name, const SavedGameMeta& meta, const std::string& bytes);

  // A small text file of the folder (the provider's account record); nullopt when absent or too long.
  std::optional<std::string> ReadText(const std::string& name, size_t maxBytes) const;
  bool WriteText(const std::string& name, const std::string& text);

  static uint64_t Checksum(const std::string& bytes);

  // Holds the folder's lock for its lifetime (no-op in memory).
  class Lock {
   public:
    explicit Lock(const CloudSaveFolder& folder);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    int fd_ = -1;
  };

 private:
  std::optional<Slot> ReadUnlocked(const std::string& name);
  void MoveAside(const std::string& name, const std::string& why);

  std::filesystem::path folder_;
  std::map<std::string, Slot> memory_;
  std::map<std::string, std::string> memoryTexts_;
};

}  // namespace eng
