#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/CloudSaveFolder.hpp"
#include "engine/services/GameServicesProvider.hpp"

namespace eng {

class MainThreadQueue;

// The game-services provider of desktop builds and tests: a local player signs in (or declines, or the
// sign-in fails, as configured, or as the player answers a sign-in screen), achievements and the best score
// per player and leaderboard are kept in "account.json", and the saved-games slots in a CloudSaveFolder. The
// folder stands for the player's cloud account: instances that share it share progress.
class GameServicesLocal : public GameServicesProvider {
 public:
  // Ask: a player not signed in here before answers the sign-in screen (declined when there is none).
  enum class SignInAnswer { Accept, Decline, Fail, Ask };
  // The sign-in screen: shown with the player's name, it answers once through `answer`.
  using SignInPrompt = std::function<void(const std::string& player, std::function<void(bool)> answer)>;
  static constexpr const char* AccountFile = "account.json";
  static constexpr size_t MaxAccountBytes = 1u << 20;

  GameServicesLocal(MainThreadQueue& answers, std::filesystem::path folder, std::string player,
                    SignInAnswer answer = SignInAnswer::Accept);

  // "accept", "decline", "fail" or "ask"; nullopt for anything else.
  static std::optional<SignInAnswer> AnswerFromName(std::string_view name);
  void SetSignInAnswer(SignInAnswer answer) { answer_ = answer; }
  // With the answer Ask, the sign-in of a player not signed in before waits for the prompt's answer; an
  // accepted player is remembered in the account and signed in without asking next time.
  void SetSignInPrompt(SignInPrompt prompt) { prompt_ = std::move(prompt); }
  CloudSaveFolder& Slots() { return slots_; }

  void Authenticate(Answer<bool> done) override;
  bool Authenticated() const override { return authenticated_; }
  // Signing out also forgets the player, so the next sign-in asks again.
  void SignOut() override;
  std::string PlayerName() const override { return player_; }

  void ReportAchievement(const std::string& id, Answer<bool> done) override;
  void ReportScore(const std::string& board, int64_t score, Answer<bool> done) override;
  std::vector<std::string> UnlockedAchievements() const override;
  std::vector<LeaderboardEntry> Scores(const std::string& board) const override;

  void OpenSavedGame(const std::string& name, Answer<SavedGameStatus, SavedGameMeta> done) override;
  void ReadSavedGame(const std::string& name, Answer<SavedGameStatus, std::string> done) override;
  void CommitSavedGame(const std::string& name, SavedGameMeta meta, std::string bytes,
                       Answer<SavedGameStatus> done) override;

 private:
  template <class F>
  void Later(F&& job);
  // Reads, changes and writes the account record under the folder's lock; false when it was not written.
  bool ChangeAccount(const std::function<bool(nlohmann::json& account)>& change);
  nlohmann::json ReadAccount() const;
  bool Remembered() const;
  void Remember(bool signedIn);

  MainThreadQueue& answers_;
  CloudSaveFolder slots_;
  std::string player_;
  SignInAnswer answer_;
  SignInPrompt prompt_;
  bool authenticated_ = false;
};

}  // namespace eng
