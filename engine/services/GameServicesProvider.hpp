#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/TimeSpan.hpp"

namespace eng {

class Engine;

// The metadata of one saved-games slot. `version` counts the commits the slot has seen; a commit made
// from an older opening than the slot's current version meets a conflict.
struct SavedGameMeta {
  std::string description;
  TimeSpan playedTime;
  uint64_t version = 0;
};

enum class SavedGameStatus { Success, NotAuthenticated, StorageError, TooLarge };
const char* SavedGameStatusName(SavedGameStatus status);

struct LeaderboardEntry {
  std::string player;
  int64_t score = 0;
};

// The game-services provider: sign-in of the local player, achievements, score leaderboards and the
// saved-games slots. Every answer arrives later, on the main thread, through the engine's main-thread
// queue (never inside the call that asked), as a platform provider's callbacks would.
class GameServicesProvider {
 public:
  template <class... A>
  using Answer = std::function<void(A...)>;

  virtual ~GameServicesProvider() = default;

  // --- sign-in ---
  virtual void Authenticate(Answer<bool> done) = 0;
  virtual bool Authenticated() const = 0;
  virtual void SignOut() = 0;
  virtual std::string PlayerName() const = 0;

  // --- achievements and leaderboards (true: the provider took the report) ---
  virtual void ReportAchievement(const std::string& id, Answer<bool> done) = 0;
  virtual void ReportScore(const std::string& board, int64_t score, Answer<bool> done) = 0;
  virtual std::vector<std::string> UnlockedAchievements() const = 0;
  // Best score per player, best first.
  virtual std::vector<LeaderboardEntry> Scores(const std::string& board) const = 0;

  // --- saved games (the slot's bytes are opaque to the provider) ---
  virtual void OpenSavedGame(const std::string& name, Answer<SavedGameStatus, SavedGameMeta> done) = 0;
  virtual void ReadSavedGame(const std::string& name, Answer<SavedGameStatus, std::string> done) = 0;
  // `meta.version` is the version the slot had when it was opened; the provider resolves a conflict by
  // keeping the snapshot with the longest played time.
  virtual void CommitSavedGame(const std::string& name, SavedGameMeta meta, std::string bytes,
                               Answer<SavedGameStatus> done) = 0;

  // The engine's provider: the one installed, else the local provider made from the engine's config.
  static GameServicesProvider& Of(Engine& engine);
  static void Install(Engine& engine, std::unique_ptr<GameServicesProvider> provider);
};

}  // namespace eng
