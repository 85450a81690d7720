/*
 * Answers each request in two steps: the work on the account record or the saved-games slots is
 * done inside the call, and its outcome is then queued so that the callback runs from the
 * main-thread queue. Reports and saved games are gated by `authenticated_`, which a queued sign-in
 * answer sets and SignOut clears. Sign-in memory, achievements and scores share one JSON record,
 * and their changes go through ChangeAccount, which holds the folder lock from read to write.
 */
#include "engine/services/GameServicesLocal.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/Log.hpp"
#include "engine/platform/MainThreadQueue.hpp"

namespace eng {

// There is no default case, so a compiler can warn about an enumerator without a name; a value
// outside the enum falls through to "Unknown".
const char* SavedGameStatusName(SavedGameStatus status) {
  switch (status) {
    case SavedGameStatus::Success:
      return "Success";
    case SavedGameStatus::NotAuthenticated:
      return "NotAuthenticated";
    case SavedGameStatus::StorageError:
      return "StorageError";
    case SavedGameStatus::TooLarge:
      return "TooLarge";
  }
  return "Unknown";
}

GameServicesLocal::GameServicesLocal(MainThreadQueue& answers, std::filesystem::path folder,
                                     std::string player, SignInAnswer answer)
    : answers_(answers), slots_(std::move(folder)), player_(std::move(player)), answer_(answer) {}

// Names match exactly and in lower case: "ask" gives Ask, "Ask" gives nullopt.
std::optional<GameServicesLocal::SignInAnswer> GameServicesLocal::AnswerFromName(std::string_view name) {
  if (name == "accept") return SignInAnswer::Accept;
  if (name == "decline") return SignInAnswer::Decline;
  if (name == "fail") return SignInAnswer::Fail;
  if (name == "ask") return SignInAnswer::Ask;
  return std::nullopt;
}

// Callers capture a finished outcome, so the job only has to deliver it.
template <class F>
void GameServicesLocal::Later(F&& job) {
  answers_.Push(std::forward<F>(job));
}

// "signed_in" is a list of player names, so one shared folder can remember several players. An
// absent or wrongly typed list counts as nobody remembered.
bool GameServicesLocal::Remembered() const {
  nlohmann::json account = ReadAccount();
  auto players = account.find("signed_in");
  if (players == account.end() || !players->is_array()) return false;
  for (const auto& p : *players)
    if (p.is_string() && p.get<std::string>() == player_) return true;
  return false;
}

// Adds or removes the player only when the list disagrees with `signedIn`, so a repeated call
// writes nothing.
void GameServicesLocal::Remember(bool signedIn) {
  ChangeAccount([&](nlohmann::json& account) {
    // operator[] creates a missing key as null; the next line turns that, or a value of another
    // type, into an empty list.
    nlohmann::json& players = account["signed_in"];
    if (!players.is_array()) players = nlohmann::json::array();
    auto it = std::find(players.begin(), players.end(), nlohmann::json(player_));
    if (signedIn == (it != players.end())) return false;
    if (signedIn)
      players.push_back(player_);
    else
      players.erase(it);
    return true;
  });
}

void GameServicesLocal::Authenticate(Answer<bool> done) {
  // Runs from the queue and uses `this`, so the provider must still exist then. The flag is set
  // before `done`, so the callback already sees the new Authenticated().
  auto finish = [this, done = std::move(done)](bool accepted) {
    authenticated_ = accepted;
    if (done) done(accepted);
  };
  // The sign-in screen asks a player who has not signed in here yet (or signed out); the answer still
  // arrives through the queue like every other.
  if (answer_ == SignInAnswer::Ask) {
    if (Remembered()) {
      Later([finish] { finish(true); });
      return;
    }
    if (!prompt_) {
      Log::Warning("Game services: no sign-in screen to ask, the sign-in is declined");
      Later([finish] { finish(false); });
      return;
    }
    // The prompt may answer at once or much later; both ways end in the queue. Only an acceptance
    // is stored, so a player who declines is asked again next time.
    prompt_(player_, [this, finish](bool accepted) {
      if (accepted) Remember(true);
      Later([finish, accepted] { finish(accepted); });
    });
    return;
  }
  const bool accepted = answer_ == SignInAnswer::Accept;
  if (answer_ == SignInAnswer::Fail) Log::Warning("Game services: the sign-in failed");
  // An automatic acceptance is remembered too, so a later switch to Ask signs this player in
  // without the prompt.
  if (accepted) Remember(true);
  Later([finish, accepted] { finish(accepted); });
}

// Takes effect at once, without going through the queue.
void GameServicesLocal::SignOut() {
  authenticated_ = false;
  Remember(false);
}

nlohmann::json GameServicesLocal::ReadAccount() const {
  // The folder may be changed by another instance at any time, so the record is read on every use.
  std::optional<std::string> text = slots_.ReadText(AccountFile, MaxAccountBytes);
  if (!text) return nlohmann::json::object();
  // With exceptions off, a syntax error gives a discarded value, which is not an object and so
  // takes the same path as a record of the wrong type.
  auto account = nlohmann::json::parse(*text, nullptr, false);
  if (!account.is_object()) {
    Log::Warning("Game services account record unreadable, starting a new one");
    return nlohmann::json::object();
  }
  return account;
}

// Reading inside the lock keeps a change made by another instance from being overwritten with
// stale data. `change` returns false when there is nothing to write, which still counts as success
// here.
bool GameServicesLocal::ChangeAccount(const std::function<bool(nlohmann::json&)>& change) {
  CloudSaveFolder::Lock lock(slots_);
  nlohmann::json account = ReadAccount();
  if (!change(account)) return true;
  return slots_.WriteText(AccountFile, account.dump());
}

// An achievement already in the list answers true without a write; not being signed in, an empty
// id or a failed write answers false. The list belongs to the account, not to one player.
void GameServicesLocal::ReportAchievement(const std::string& id, Answer<bool> done) {
  bool ok = false;
  if (authenticated_ && !id.empty()) {
    ok = ChangeAccount([&](nlohmann::json& account) {
      nlohmann::json& list = account["achievements"];
      if (!list.is_array()) list = nlohmann::json::array();
      for (const auto& entry : list)
        if (entry.is_string() && entry.get<std::string>() == id) return false;
      list.push_back(id);
      return true;
    });
  }
  Later([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

// Keeps the highest score under leaderboards, then board, then player. With 120 stored, reports of
// 90 and 120 leave it alone and still answer true, while 150 replaces it.
void GameServicesLocal::ReportScore(const std::string& board, int64_t score, Answer<bool> done) {
  bool ok = false;
  if (authenticated_ && !board.empty()) {
    ok = ChangeAccount([&](nlohmann::json& account) {
      nlohmann::json& boards = account["leaderboards"];
      if (!boards.is_object()) boards = nlohmann::json::object();
      nlohmann::json& entries = boards[board];
      if (!entries.is_object()) entries = nlohmann::json::object();
      auto best = entries.find(player_);
      // A stored value that is not an integer fails this test and is overwritten by the new score.
      if (best != entries.end() && best->is_number_integer() && best->get<int64_t>() >= score) return false;
      entries[player_] = score;
      return true;
    });
  }
  Later([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

std::vector<std::string> GameServicesLocal::UnlockedAchievements() const {
  std::vector<std::string> ids;
  nlohmann::json account = ReadAccount();
  auto list = account.find("achievements");
  if (list == account.end() || !list->is_array()) return ids;
  for (const auto& entry : *list)
    if (entry.is_string()) ids.push_back(entry.get<std::string>());
  return ids;
}

// Works without a sign-in, and a missing or malformed board gives an empty list.
std::vector<LeaderboardEntry> GameServicesLocal::Scores(const std::string& board) const {
  std::vector<LeaderboardEntry> scores;
  nlohmann::json account = ReadAccount();
  auto boards = account.find("leaderboards");
  if (boards == account.end() || !boards->is_object()) return scores;
  auto entries = boards->find(board);
  if (entries == boards->end() || !entries->is_object()) return scores;
  for (auto it = entries->begin(); it != entries->end(); ++it)
    if (it->is_number_integer()) scores.push_back({it.key(), it->get<int64_t>()});
  // JSON object keys are iterated in sorted order, so the stable sort leaves players with equal
  // scores in name order.
  std::stable_sort(scores.begin(), scores.end(),
                   [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
  return scores;
}

// The version in the returned metadata is what the caller hands back to CommitSavedGame. Without
// Success the metadata keeps its default values.
void GameServicesLocal::OpenSavedGame(const std::string& name, Answer<SavedGameStatus, SavedGameMeta> done) {
  SavedGameStatus status = SavedGameStatus::NotAuthenticated;
  SavedGameMeta meta;
  if (authenticated_) {
    status = CloudSaveFolder::ValidName(name) ? SavedGameStatus::Success : SavedGameStatus::StorageError;
    if (status == SavedGameStatus::Success) meta = slots_.Read(name).meta;
  }
  Later([done = std::move(done), status, meta] {
    if (done) done(status, meta);
  });
}

void GameServicesLocal::ReadSavedGame(const std::string& name, Answer<SavedGameStatus, std::string> done) {
  SavedGameStatus status = SavedGameStatus::NotAuthenticated;
  std::string bytes;
  if (authenticated_) {
    status = CloudSaveFolder::ValidName(name) ? SavedGameStatus::Success : SavedGameStatus::StorageError;
    if (status == SavedGameStatus::Success) bytes = slots_.Read(name).bytes;
  }
  // `mutable` lets the job move its bytes into the callback instead of copying them, so it can
  // deliver them only once.
  Later([done = std::move(done), status, bytes = std::move(bytes)]() mutable {
    if (done) done(status, std::move(bytes));
  });
}

// The checks run in order: sign-in, name, size, then storage. Exactly MaxSlotBytes is still
// accepted, and one byte more is TooLarge.
void GameServicesLocal::CommitSavedGame(const std::string& name, SavedGameMeta meta, std::string bytes,
                                        Answer<SavedGameStatus> done) {
  SavedGameStatus status = SavedGameStatus::NotAuthenticated;
  if (authenticated_) {
    if (!CloudSaveFolder::ValidName(name)) {
      status = SavedGameStatus::StorageError;
    } else if (bytes.size() > CloudSaveFolder::MaxSlotBytes) {
      status = SavedGameStatus::TooLarge;
    } else {
      // Every commit result other than Failed is reported as Success, so the caller is not told
      // how the folder settled the commit.
      status = slots_.Commit(name, meta, bytes) == CloudSaveFolder::CommitResult::Failed
                   ? SavedGameStatus::StorageError
                   : SavedGameStatus::Success;
    }
  }
  Later([done = std::move(done), status] {
    if (done) done(status);
  });
}

}  // namespace eng
