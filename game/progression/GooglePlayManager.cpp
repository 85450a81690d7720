/*
 * Keeps the sign-in state of a single manager and records the outcome in the preferences. Login
 * passes through LoggingIn and hands the result to LoginAnswered, which settles the state. Here
 * that happens within the same call, so the state is final when Login returns.
 */
#include "game/progression/GooglePlayManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/platform/Prefs.hpp"

namespace quarn {

GooglePlayManager& GooglePlayManager::Create() {
  if (HasInstance()) return Instance();
  eng::Engine& engine = eng::Engine::Current();
  eng::SceneObject& object = engine.CreateObject("GooglePlayManager");
  engine.SetKeepAlive(object);
  return object.Add<GooglePlayManager>();
}

void GooglePlayManager::OnCreate() {
  SceneSingleton<GooglePlayManager>::OnCreate();
  state_ = PlayManagerState::Activated;
}

bool GooglePlayManager::HasEverLoggedIn() const {
  // The presence of the key is what counts, not its stored value.
  return Owner().GetEngine().GetPrefs().HasKey(EverLoggedInKey);
}

bool GooglePlayManager::HasDeclinedLogin() const {
  return Owner().GetEngine().GetPrefs().HasKey(DeclinedKey);
}

void GooglePlayManager::Login() {
  state_ = PlayManagerState::LoggingIn;
  // No game-services provider on this platform: the authentication fails at once.
  LoginAnswered(false);
}

// Success also removes the declined mark, while failure leaves the ever-logged-in mark alone, so
// both keys can exist after an earlier success.
void GooglePlayManager::LoginAnswered(bool success) {
  eng::Prefs& prefs = Owner().GetEngine().GetPrefs();
  if (success) {
    state_ = PlayManagerState::LoggedIn;
    eng::Log::Info("logged in", this);
    prefs.SetInt(EverLoggedInKey, 1);
    if (prefs.HasKey(DeclinedKey)) prefs.DeleteKey(DeclinedKey);
    prefs.Flush();
    return;
  }
  state_ = PlayManagerState::Activated;
  eng::Log::Info("error login in", this);
  prefs.SetInt(DeclinedKey, 1);
}

eng::Routine GooglePlayManager::LoginAndLoad(std::function<void()> callback) {
  // Login has already left LoggingIn on return, so the loop below ends without waiting a frame.
  // The callback runs after a failed sign-in too and may be empty.
  Login();
  while (state_ == PlayManagerState::LoggingIn) co_await eng::NextFrame{};
  if (callback) callback();
}

// Returns false on both paths; being signed in only adds the warning.
bool GooglePlayManager::ReportScore(int) {
  if (!LoggedIn()) return false;
  eng::Log::Warning("No leaderboard on this platform", this);
  return false;
}

void GooglePlayManager::Describe(eng::TypeBuilder<GooglePlayManager>& t) {
  t.Name("GooglePlayManager").Base<SceneSingleton<GooglePlayManager>>();
}

}  // namespace quarn
