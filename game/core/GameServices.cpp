/*
 * Signs the player in, reports scores, and shows the leaderboard and achievements on the installed
 * screens or, without any, in the log. Leaderboard and achievement requests meet in
 * ShowProviderScreen, which goes ahead at once for a signed-in player and otherwise runs a forced
 * LoadGooglePlayServices first. Both functions switch input off and rely on a callback to switch
 * it back on, so a callback that is dropped leaves the game without input. The disabled flag and
 * the screens pointer are shared by these functions through State().
 */
#include "game/core/GameServices.hpp"

#include "engine/base/Log.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/services/GameServicesLocal.hpp"
#include "game/core/GameInput.hpp"
#include "game/gui/Gui.hpp"
#include "game/progression/AchievementManager.hpp"
#include "game/progression/GameServicesConfig.hpp"
#include "game/progression/GooglePlayManager.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

namespace {
// The façade's state, kept per engine so a fresh engine starts clean.
struct ServicesState {
  explicit ServicesState(eng::Engine&) {}
  bool disabled = true;
  GameServicesScreens* screens = nullptr;
};
ServicesState& State() {
  return eng::EngineLocal<ServicesState>::Of(eng::Engine::Current());
}

bool SignedIn() {
  return GooglePlayManager::HasInstance() && GooglePlayManager::Instance().LoggedIn();
}

// The local provider asks through the sign-in screen when there is one.
void ConnectSignInPrompt() {
  // The prompt belongs to the local provider; with another provider the cast gives null and
  // nothing is connected.
  auto* local = dynamic_cast<eng::GameServicesLocal*>(&eng::GameServicesProvider::Of(eng::Engine::Current()));
  if (!local) return;
  GameServicesScreens* screens = State().screens;
  if (!screens) {
    // Replacing the prompt also lets go of the screens pointer captured in the old one.
    local->SetSignInPrompt(nullptr);
    return;
  }
  // The lambda keeps a raw pointer, so SetScreens has to be called with null before the screens
  // are destroyed.
  local->SetSignInPrompt([screens](const std::string& player, std::function<void(bool)> answer) {
    screens->ShowSignIn(player, std::move(answer));
  });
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

void GameServices::SetScreens(GameServicesScreens* screens) {
  State().screens = screens;
  ConnectSignInPrompt();
}

GameServicesScreens* GameServices::Screens() {
  return State().screens;
}

void GameServices::LoadGooglePlayServices(bool force, Action afterLoad) {
  ConnectSignInPrompt();  // a provider installed after the screens asks through them too
  SetInputEnabled(false);
  eng::Log::Info("GPG Loading");
  GooglePlayManager& manager = GooglePlayManager::Create();
  // Input comes back before afterLoad runs, so afterLoad may switch it off again and have that
  // stand.
  Action completion = [afterLoad = std::move(afterLoad)] {
    eng::Log::Info("GPG Callback");
    SetInputEnabled(true);
    if (afterLoad) afterLoad();
  };
  // Only the start-up's own attempt respects an earlier decline; a player who asks signs in again.
  if (!force && manager.HasDeclinedLogin()) {
    eng::Log::Info("GPG HasDeclinedLogin");
    // The callback runs after a decline too, and before this call returns. It can't assume that a
    // login took place and has to check, as ShowProviderScreen does.
    completion();
    return;
  }
  eng::Log::Info("GPG LoginAndLoad");
  manager.StartRoutine(manager.LoginAndLoad(std::move(completion)));
}

void GameServices::PostScore(int score) {
  if (!SignedIn()) return;
  GooglePlayManager::Instance().ReportScore(score, [score](bool reported) {
    if (reported) return;
    SaveGame& save = SaveGame::Instance();
    // A failed report can only raise the pending score: with 120 pending, a failed 90 changes
    // nothing and a failed 150 replaces it.
    if (save.BestPendingReportScore() < score) save.SetBestPendingReportScore(score);
  });
}

std::vector<eng::LeaderboardEntry> GameServices::LeaderboardEntries() {
  eng::Engine& engine = eng::Engine::Current();
  return eng::GameServicesProvider::Of(engine).Scores(GameServicesConfig::Of(engine).Leaderboard);
}

std::vector<AchievementEntry> GameServices::AchievementEntries() {
  eng::Engine& engine = eng::Engine::Current();
  const auto& ids = GameServicesConfig::Of(engine).AchievementIds;
  std::vector<AchievementEntry> entries;
  // Relies on the achievement types being numbered from 0 to Total - 1 without gaps.
  for (int i = 0; i < AchievementManager::Total; ++i) {
    const auto type = static_cast<AchievementType>(i);
    AchievementEntry e;
    e.Name = std::string(AchievementTypeName(type));
    // The type name is the key to both the configured id and the saved unlock. An achievement
    // without a configured id is still listed.
    if (auto it = ids.find(e.Name); it != ids.end()) e.Id = it->second;
    e.Unlocked = SaveGame::Instance().HasAchieved(e.Name);
    entries.push_back(std::move(e));
  }
  return entries;
}

void GameServices::ShowProviderAchievements(Action closed) {
  if (GameServicesScreens* screens = State().screens) {
    screens->ShowAchievements(AchievementEntries(), std::move(closed));
    return;
  }
  std::string text = "Achievements:";
  for (const AchievementEntry& e : AchievementEntries())
    text += std::string(" ") + e.Name + (e.Unlocked ? " (unlocked)" : "");
  eng::Log::Info(text);
  if (closed) closed();
}

void GameServices::ShowProviderScreen(bool leaderboard, Action afterShow) {
  SetInputEnabled(false);
  Action show = [leaderboard, afterShow = std::move(afterShow)] {
    Action done = [afterShow] {
      SetInputEnabled(true);
      if (afterShow) afterShow();
    };
    // Asked again because this may run after a login that failed or was declined. The caller's
    // callback then runs with nothing shown.
    if (!SignedIn()) {
      done();
      return;
    }
    if (!leaderboard) {
      ShowProviderAchievements(std::move(done));
      return;
    }
    if (GameServicesScreens* screens = State().screens) {
      screens->ShowLeaderboard(LeaderboardEntries(), std::move(done));
      return;
    }
    std::string text = "Leaderboard:";
    for (const eng::LeaderboardEntry& e : LeaderboardEntries())
      text += " " + e.player + " " + std::to_string(e.score);
    eng::Log::Info(text);
    done();
  };
  if (SignedIn())
    show();
  else
    LoadGooglePlayServices(true, std::move(show));
}

void GameServices::ShowLeaderboard(Action afterShow) {
  ShowProviderScreen(true, std::move(afterShow));
}

void GameServices::ShowAchievements(Action afterShow) {
  ShowProviderScreen(false, std::move(afterShow));
}

}  // namespace quarn
