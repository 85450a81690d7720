/*
 * Keeps the GUI and game input off while the game-services provider is busy. Sign-in switches
 * input off and wraps the caller's continuation in a completion that switches it back on; the
 * completion runs at once after an earlier declined login, otherwise it goes to the manager's
 * login routine. Provider screens use the same bracket and sign in first when nobody is logged in.
 */
#include "game/core/GameServices.hpp"

#include "engine/base/Log.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "game/core/GameInput.hpp"
#include "game/gui/Gui.hpp"
#include "game/progression/GooglePlayManager.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

namespace {
// The façade's one flag, kept per engine so a fresh engine starts clean.
struct ServicesState {
  explicit ServicesState(eng::Engine&) {}
  bool disabled = true;
};
ServicesState& State() {
  return eng::EngineLocal<ServicesState>::Of(eng::Engine::Current());
}
}  // namespace

bool GameServices::Disabled() {
  return State().disabled;
}

void GameServices::Initialize() {
  State().disabled = false;
  LoadGooglePlayServices(false, nullptr);
}

void GameServices::SetInputEnabled(bool enabled) {
  if (Gui::HasInstance()) Gui::Instance().SetEnabled(enabled);
  if (GameInput::HasInstance()) GameInput::Instance().SetEnabled(enabled);
}

void GameServices::LoadGooglePlayServices(bool force, Action afterLoad) {
  (void)force;  // the provider decides whether a forced sign-in shows its own dialog
  SetInputEnabled(false);
  eng::Log::Info("GPG Loading");
  GooglePlayManager& manager = GooglePlayManager::Create();
  Action completion = [afterLoad = std::move(afterLoad)] {
    eng::Log::Info("GPG Callback");
    SetInputEnabled(true);
    if (afterLoad) afterLoad();
  };
  // A declined login completes on the spot, so afterLoad has already run when this call returns;
  // callers can't count on it being deferred.
  if (manager.HasDeclinedLogin()) {
    eng::Log::Info("GPG HasDeclinedLogin");
    completion();
    return;
  }
  eng::Log::Info("GPG LoginAndLoad");
  manager.StartRoutine(manager.LoginAndLoad(std::move(completion)));
}

void GameServices::PostScore(int score) {
  if (!GooglePlayManager::HasInstance() || !GooglePlayManager::Instance().LoggedIn()) return;
  if (GooglePlayManager::Instance().ReportScore(score)) return;
  SaveGame& save = SaveGame::Instance();
  // After a failed report only the best score stays pending: with 40 stored, a failed 30 changes
  // nothing and a failed 55 replaces it.
  if (save.BestPendingReportScore() < score) save.SetBestPendingReportScore(score);
}

void GameServices::ShowProviderScreen(const char* what, Action afterShow) {
  SetInputEnabled(false);
  // The pointer in what may be read after this call returns, so callers must pass text that
  // outlives it, such as a string literal. Login is tested again inside because sign-in can finish
  // without success.
  Action show = [what, afterShow = std::move(afterShow)] {
    if (GooglePlayManager::HasInstance() && GooglePlayManager::Instance().LoggedIn())
      eng::Log::Warning(std::string("No ") + what + " screen on this platform");
    SetInputEnabled(true);
    if (afterShow) afterShow();
  };
  if (GooglePlayManager::HasInstance() && GooglePlayManager::Instance().LoggedIn())
    show();
  else
    LoadGooglePlayServices(true, std::move(show));
}

void GameServices::ShowLeaderboard(Action afterShow) {
  ShowProviderScreen("leaderboard", std::move(afterShow));
}

void GameServices::ShowAchievements(Action afterShow) {
  ShowProviderScreen("achievements", std::move(afterShow));
}

}  // namespace quarn
