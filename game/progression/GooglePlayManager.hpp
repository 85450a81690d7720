#pragma once
#include <functional>
#include <string>

#include "engine/coro/Routine.hpp"
#include "engine/platform/TimeSpan.hpp"
#include "engine/services/GameServicesProvider.hpp"
#include "game/core/SceneSingleton.hpp"

namespace quarn {

// Signs the player in to the game-services provider and keeps a copy of the save document in its
// saved-games slot "gamedata.sav": uploaded on every save, downloaded once after sign-in, and a
// downloaded copy with more play time than the local save is handed to the save store for adoption.
// Uploads and downloads run only from the idle signed-in state, so a save that arrives while another
// transfer runs is not uploaded.
class GooglePlayManager : public eng::ComponentOf<GooglePlayManager, SceneSingleton<GooglePlayManager>> {
 public:
  enum class PlayManagerState {
    Uninitialized = 0,
    Activated,
    LoggingIn,
    LoggedIn,
    Saving,
    Loading,
    Opening,
    Size
  };

  static constexpr const char* EverLoggedInKey = "GooglePlayHasEverLoggedIn";
  static constexpr const char* DeclinedKey = "GooglePlayHasDeclinedLogIn";
  static constexpr const char* SlotName = "gamedata.sav";

  bool saveEnabled = true;
  // The played time of the last download.
  eng::TimeSpan LoadedDataPlayTime;

  // Makes the manager on its own object, kept across scene loads, when there is none.
  static GooglePlayManager& Create();

  PlayManagerState State() const { return state_; }
  bool LoggedIn() const { return state_ > PlayManagerState::LoggingIn; }
  bool Working() const {
    return state_ == PlayManagerState::LoggingIn || state_ > PlayManagerState::LoggedIn;
  }
  bool CanDoSomething() const { return state_ == PlayManagerState::LoggedIn; }
  bool HasEverLoggedIn() const;
  bool HasDeclinedLogin() const;
  eng::GameServicesProvider& Provider() const;

  void Login();
  // Signs in, then downloads the cloud copy, then runs callback.
  eng::Routine LoginAndLoad(std::function<void()> callback);
  void Logout();
  // Uploads the document; a cloud copy with more play time is overwritten only when forced.
  void Save(const std::string& data, eng::TimeSpan playTime, bool force);
  void Load();
  void OpenSaveFile(std::function<void(const eng::SavedGameMeta&)> onOpen);
  // Reports a score to the leaderboard; done(false) when it could not be reported.
  void ReportScore(int score, std::function<void(bool)> done);
  // The slot's description: the product name followed by " Save Game".
  std::string Description() const;

  void OnCreate() override;
  void OnDestroy() override;
  static void Describe(eng::TypeBuilder<GooglePlayManager>& t);

 private:
  void LoginAnswered(bool success);
  // A best score whose report failed earlier goes to the leaderboard at the next sign-in.
  void ReportPendingScore();
  eng::Routine LoadAfterGameReady(std::string loadedData, eng::TimeSpan playTime);

  PlayManagerState state_ = PlayManagerState::Uninitialized;
};

}  // namespace quarn
