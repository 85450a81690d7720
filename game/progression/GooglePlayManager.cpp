/*
 * Drives sign-in and cloud saves as a state machine around the provider's callbacks. OnCreate
 * hooks Save into the save store; Save and Load both go through OpenSaveFile, which passes Opening
 * and returns to LoggedIn before the transfer sets Saving or Loading. Each transfer's callback
 * restores LoggedIn, whatever its status, so that the next one can start. Callbacks hold a Ref to
 * the manager and do nothing if it has gone by the time they run.
 */
#include "game/progression/GooglePlayManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/Utf16.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/core/Game.hpp"
#include "game/progression/GameServicesConfig.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

GooglePlayManager& GooglePlayManager::Create() {
  if (HasInstance()) return Instance();
  eng::Engine& engine = eng::Engine::Current();
  eng::SceneObject& object = engine.CreateObject("GooglePlayManager");
  engine.SetKeepAlive(object);
  return object.Add<GooglePlayManager>();
}

// Leaving Uninitialized here is what lets a waiting LoginAndLoad go on to sign in.
void GooglePlayManager::OnCreate() {
  SceneSingleton<GooglePlayManager>::OnCreate();
  Provider();  // the provider is chosen now, before the first save can reach it
  state_ = PlayManagerState::Activated;
  SaveGame::Instance().SetCloudUpload([](const std::string& document, eng::TimeSpan playTime, bool force) {
    if (GooglePlayManager::HasInstance()) GooglePlayManager::Instance().Save(document, playTime, force);
  });
}

// The save store keeps the upload hook by itself, so it is taken out before the manager goes.
void GooglePlayManager::OnDestroy() {
  SaveGame::Instance().SetCloudUpload(nullptr);
  SceneSingleton<GooglePlayManager>::OnDestroy();
}

eng::GameServicesProvider& GooglePlayManager::Provider() const {
  return eng::GameServicesProvider::Of(Owner().GetEngine());
}

bool GooglePlayManager::HasEverLoggedIn() const {
  return Owner().GetEngine().GetPrefs().HasKey(EverLoggedInKey);
}

bool GooglePlayManager::HasDeclinedLogin() const {
  return Owner().GetEngine().GetPrefs().HasKey(DeclinedKey);
}

std::string GooglePlayManager::Description() const {
  return Owner().GetEngine().Config().profile.productName + " Save Game";
}

void GooglePlayManager::Login() {
  state_ = PlayManagerState::LoggingIn;
  eng::Ref<GooglePlayManager> self(this);
  Provider().Authenticate([self](bool success) {
    if (GooglePlayManager* m = self.Get()) m->LoginAnswered(success);
  });
}

// Any unsuccessful answer sets the declined key, and a later success removes it. The
// ever-logged-in key is not touched by a failure.
void GooglePlayManager::LoginAnswered(bool success) {
  eng::Prefs& prefs = Owner().GetEngine().GetPrefs();
  if (success) {
    state_ = PlayManagerState::LoggedIn;
    eng::Log::Info("logged in", this);
    prefs.SetInt(EverLoggedInKey, 1);
    if (prefs.HasKey(DeclinedKey)) prefs.DeleteKey(DeclinedKey);
    prefs.Flush();
    // Must come after the state change, because ReportScore refuses while the state is LoggingIn.
    ReportPendingScore();
    return;
  }
  state_ = PlayManagerState::Activated;
  eng::Log::Info("error login in", this);
  prefs.SetInt(DeclinedKey, 1);
}

void GooglePlayManager::Logout() {
  Provider().SignOut();
  state_ = PlayManagerState::Activated;
}

// The callback runs whether or not sign-in succeeded, so a caller can wait on it without checking
// the result. It does not wait for LoadAfterGameReady, which runs as a routine of its own.
eng::Routine GooglePlayManager::LoginAndLoad(std::function<void()> callback) {
  while (state_ == PlayManagerState::Uninitialized) co_await eng::NextFrame{};
  Login();
  while (state_ == PlayManagerState::LoggingIn) co_await eng::NextFrame{};
  // Relies on the order of the enum: a failed sign-in leaves Activated, which lies below LoggedIn.
  if (state_ <= PlayManagerState::LoggingIn) {
    if (callback) callback();
    co_return;
  }
  // When saving is disabled, Load returns without changing the state and the wait below ends at
  // once.
  Load();
  while (state_ == PlayManagerState::LoggingIn || state_ == PlayManagerState::Saving ||
         state_ == PlayManagerState::Loading || state_ == PlayManagerState::Opening)
    co_await eng::NextFrame{};
  if (callback) callback();
}

// When the manager is not idle, or opening fails, onOpen is not called at all, so callers get no
// answer in those cases.
void GooglePlayManager::OpenSaveFile(std::function<void(const eng::SavedGameMeta&)> onOpen) {
  if (state_ != PlayManagerState::LoggedIn) return;
  state_ = PlayManagerState::Opening;
  eng::Log::Info("opening save file from internet", this);
  eng::Ref<GooglePlayManager> self(this);
  Provider().OpenSavedGame(
      SlotName, [self, onOpen = std::move(onOpen)](eng::SavedGameStatus status, eng::SavedGameMeta meta) {
        GooglePlayManager* m = self.Get();
        if (!m) return;
        eng::Log::Info("callbac from opening savefile", m);
        // Restored before onOpen runs, so that onOpen can move on to Saving or Loading without
        // being overwritten afterwards.
        m->state_ = PlayManagerState::LoggedIn;
        if (status != eng::SavedGameStatus::Success) {
          eng::Log::Info(std::string("Error opening ") + eng::SavedGameStatusName(status), m);
          return;
        }
        if (onOpen) onOpen(meta);
      });
}

void GooglePlayManager::Save(const std::string& data, eng::TimeSpan playTime, bool force) {
  if (!saveEnabled || state_ != PlayManagerState::LoggedIn) return;
  eng::Ref<GooglePlayManager> self(this);
  OpenSaveFile([self, data, playTime, force](const eng::SavedGameMeta& slot) {
    GooglePlayManager* m = self.Get();
    if (!m) return;
    eng::Log::Info("total time played " + slot.playedTime.ToString() + " " + playTime.ToString(), m);
    // A slot with 50 minutes played is not replaced by a local save with 40 unless forced. Equal
    // times go through. Returning here leaves the state at LoggedIn, ready for the next transfer.
    if (slot.playedTime > playTime && !force) return;
    m->state_ = PlayManagerState::Saving;
    eng::SavedGameMeta meta{m->Description(), playTime, slot.version};
    // The document is stored as little-endian UTF-16 bytes, and Load decodes the same form; the
    // two must change together.
    m->Provider().CommitSavedGame(
        SlotName, meta, eng::Utf16::ToBytesLE(eng::Utf16::FromUtf8(data)),
        [self](eng::SavedGameStatus status) {
          GooglePlayManager* m = self.Get();
          if (!m) return;
          m->state_ = PlayManagerState::LoggedIn;
          eng::Log::Info(std::string("returned from saving a game ") + eng::SavedGameStatusName(status), m);
          if (status == eng::SavedGameStatus::Success) eng::Log::Info("successfuly saved a game", m);
        });
  });
}

void GooglePlayManager::Load() {
  if (!saveEnabled || state_ != PlayManagerState::LoggedIn) return;
  eng::Ref<GooglePlayManager> self(this);
  OpenSaveFile([self](const eng::SavedGameMeta& slot) {
    GooglePlayManager* m = self.Get();
    if (!m) return;
    m->state_ = PlayManagerState::Loading;
    // Copied because slot refers to a value that ends with the open callback, before the read
    // answers.
    const eng::TimeSpan played = slot.playedTime;
    m->Provider().ReadSavedGame(SlotName, [self, played](eng::SavedGameStatus status, std::string bytes) {
      GooglePlayManager* m = self.Get();
      if (!m) return;
      // Set before the status check, so a failed read does not leave the manager stuck in Loading.
      m->state_ = PlayManagerState::LoggedIn;
      if (status != eng::SavedGameStatus::Success) return;
      eng::Log::Info("save played time " + played.ToString(), m);
      m->LoadedDataPlayTime = played;
      m->StartRoutine(m->LoadAfterGameReady(eng::Utf16::ToUtf8(eng::Utf16::FromBytesLE(bytes)), played));
    });
  });
}

// Offers the download to the save store, which decides whether it is newer. If the game is already
// running, the progress is swapped in place; otherwise the routine waits until the game is ready,
// adopts the save and reloads the first scene.
eng::Routine GooglePlayManager::LoadAfterGameReady(std::string loadedData, eng::TimeSpan playTime) {
  SaveGame& save = SaveGame::Instance();
  save.NewerGame(loadedData, playTime);
  if (!save.ThereIsANewerSave()) co_return;
  if (Game::HasInstance() && Game::Instance().Ready()) {
    // The running game goes on with the downloaded progress but keeps its character and level.
    const std::string character = save.CurrentCharacter();
    const int level = save.WorldLevel();
    save.LoadNewerSave();
    save.SetCurrentCharacter(character);
    save.SetWorldLevel(level);
    co_return;
  }
  while (!Game::HasInstance() || !Game::Instance().Ready()) co_await eng::NextFrame{};
  SaveGame::Instance().LoadNewerSave();
  // The game starts again from the downloaded progress; the screens' views go with the old scene.
  Owner().GetEngine().GetScenes().ReloadFirst();
}

// Without a sign-in, done runs with false before this call returns; otherwise it is handed to the
// provider.
void GooglePlayManager::ReportScore(int score, std::function<void(bool)> done) {
  if (!LoggedIn()) {
    if (done) done(false);
    return;
  }
  Provider().ReportScore(GameServicesConfig::Of(Owner().GetEngine()).Leaderboard, score, std::move(done));
}

void GooglePlayManager::ReportPendingScore() {
  const int pending = SaveGame::Instance().BestPendingReportScore();
  if (pending <= 0) return;
  ReportScore(pending, [pending](bool reported) {
    SaveGame& save = SaveGame::Instance();
    // Cleared only if the stored score is still the one reported. If 120 was sent and 150 became
    // pending meanwhile, 150 stays for a later report.
    if (reported && save.BestPendingReportScore() == pending) save.SetBestPendingReportScore(0);
  });
}

void GooglePlayManager::Describe(eng::TypeBuilder<GooglePlayManager>& t) {
  t.Name("GooglePlayManager").Base<SceneSingleton<GooglePlayManager>>();
  t.Field("saveEnabled", &GooglePlayManager::saveEnabled);
}

}  // namespace quarn
