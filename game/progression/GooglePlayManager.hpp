#pragma once
#include <functional>

#include "engine/coro/Routine.hpp"
#include "game/core/SceneSingleton.hpp"

namespace quarn {

// Sign-in to the game-services provider and the cloud copy of the save. This build has no provider:
// every sign-in answers as failed, which the stored preferences remember as a declined sign-in.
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

  // Makes the manager on its own object when there is none.
  static GooglePlayManager& Create();

  PlayManagerState State() const { return state_; }
  bool LoggedIn() const { return state_ > PlayManagerState::LoggingIn; }
  bool Working() const {
    return state_ == PlayManagerState::LoggingIn || state_ > PlayManagerState::LoggedIn;
  }
  bool HasEverLoggedIn() const;
  bool HasDeclinedLogin() const;

  void Login();
  // Signs in, then downloads the cloud copy, then runs callback.
  eng::Routine LoginAndLoad(std::function<void()> callback);
  // Reports a score to the leaderboard; false when it could not be reported.
  bool ReportScore(int score);

  void OnCreate() override;
  static void Describe(eng::TypeBuilder<GooglePlayManager>& t);

 private:
  void LoginAnswered(bool success);
  PlayManagerState state_ = PlayManagerState::Uninitialized;
};

}  // namespace quarn
