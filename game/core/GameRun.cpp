// The run lifecycle of the game controller: starting a run, completing levels, kill combos, the
// chicken companion and restarts.
#include "engine/assets/Cloner.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameCamera.hpp"
#include "game/core/GameTime.hpp"
#include "game/gui/Gui.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/RunNotices.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Purchaser.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldEnabler.hpp"
#include "game/world/WorldEvents.hpp"

namespace quarn {

// Listeners hear the noise first, so when a noise is what starts the run they still see Started as
// false. Later noises pass through StartRun without effect.
void Game::MakeNoise(const Noise& noise) {
  OnNoise.Raise(noise);
  StartRun();
}

// Takes effect once, until RestartRoutine clears Started. World level 1 means a fresh run, so what
// the save holds of the previous one is wiped. At another level the run continues, and its items,
// coins and bombs are put back on the digger.
void Game::StartRun() {
  if (Started) return;
  Started = true;
  SaveGame& save = SaveGame::Instance();
  if (save.WorldLevel() == 1) {
    for (const auto& ref : Items)
      if (ItemDef* item = ref.Get()) save.SetItemActive(item->Owner().Name(), false);
    save.SetSaveMeCount(0);
    save.SetDiggerBombs(0);
    save.SetDiggerCoins(0);
    for (int i = 0; i < 3; ++i) save.SetMissionProgress(i, 0);
  } else if (quarn::Digger* digger = Digger.Get()) {
    // Items go first and the saved counts are assigned after them, so the digger ends up with the
    // saved coins and bombs even if an activation changed them.
    for (const auto& ref : Items)
      if (ItemDef* item = ref.Get(); item && save.ItemActive(item->Owner().Name())) item->Activate(*digger);
    digger->Coins = save.DiggerCoins();
    digger->Bombs = save.DiggerBombs();
  }
  // Both branches end here. A fresh run has just written zeros to the save, so this copy also
  // clears the three missions' progress in memory; a continued run gets its saved progress back.
  if (MissionManager::HasInstance())
    if (MissionSet* set = MissionManager::Instance().CurrentMissionSet())
      for (int i = 0; i < 3; ++i) set->Missions[size_t(i)].Progress = save.MissionProgress(i);
  // The in-game buttons and stats replace the start screen once the GUI is up.
  if (Gui::HasInstance()) Gui::Instance().RunOnReady([this] { ShowInGameButtons(); });
}

void Game::ShowInGameButtons() {
  if (!Gui::HasInstance()) return;
  GuiViews& views = Gui::Views();
  if (GuiView* items = views.Get("ItemsView")) items->Show();
  if (GuiView* pause = views.Get("PauseButtonView"); pause && SaveGame::Instance().TutorialComplete())
    pause->Show();
  if (GuiView* stats = views.Get("InGameStatsView"); stats && !stats->Visible()) stats->ShowAnimated();
  for (const char* name : {"StartView", "MissionsView"})
    if (GuiView* v = views.Get(name); v && v->Visible()) v->HideAnimated();
}

// Not a full reverse of ShowInGameButtons: the stats view stays up, and the start and missions
// views are not brought back.
void Game::HideInGameButtons() {
  if (!Gui::HasInstance()) return;
  for (const char* name : {"ItemsView", "PauseButtonView"})
    if (GuiView* v = Gui::Views().Get(name)) v->Hide();
}

void Game::OnLevelComplete() {
  SaveGame& save = SaveGame::Instance();
  save.SetTotalLevelCount(save.TotalLevelCount() + 1);
  if (WorldObject* chicken = Chicken.Get(); chicken && !chicken->Broken())
    MissionManager::Count(MissionType::ChickenPassLevel);
  if (LevelKillCount == 0) MissionManager::Count(MissionType::Pacifist);
  if (CoinsGrabbed == 0) MissionManager::Count(MissionType::PassLevelNoCoins);
  if (EnemiesLeftAliveInLevel == 0) MissionManager::Count(MissionType::KillAllEnemiesInLevel);
  MissionManager::Count(MissionType::PassLevel);
  // Cleared only after the checks above have read them. Any earlier, and each level would count as
  // pacifist, coinless and fully cleared.
  LevelKillCount = EnemiesLeftAliveInLevel = CoinsGrabbed = 0;
  // What the next level of this run needs when it starts again after the application was closed.
  if (quarn::Digger* digger = Digger.Get()) digger->SaveProgress();
  // The rate-us prompt decides for itself whether its time has come.
  if (GuiView* rateUs = Gui::HasInstance() ? Gui::Views().Get("RateUs") : nullptr)
    rateUs->Message("LevelComplete");
}

// A kill is measured against the previous one, not the first of the chain, so a combo runs on as
// long as the gaps stay short. Three quick kills give Combo 1, 2 and 3: the second counts
// MakeTwoCombo, the third MakeThreeCombo, and a fourth only shows its notice.
void Game::DiggerKilledEnemy(WorldObject& enemy) {
  ++LevelKillCount;
  const double now = eng::Time::NowD();
  // Times add up frame by frame, so a gap of exactly the window must not count as a hair shorter.
  if (now - lastKilledTime_ < ComboWindow - 1e-6) {
    ++Combo;
    if (Combo == 3)
      MissionManager::Count(MissionType::MakeThreeCombo);
    else if (Combo == 2)
      MissionManager::Count(MissionType::MakeTwoCombo);
    RunNotices::ShowCombo(Combo, enemy.Owner().GetTransform().Position());
  } else {
    Combo = 1;
  }
  lastKilledTime_ = now;
}

void Game::ActivateChicken() {
  if (WorldObject* chicken = Chicken.Get(); chicken && !chicken->Broken()) return;
  eng::SceneObject* tmpl = ChickenTemplate.Get();
  if (World::HasInstance() && tmpl) {
    World& world = World::Instance();
    const auto& list =
        CurrentWorld() == WorldEvent::Halloween ? world.HalloweenTemplates : world.DefaultTemplates;
    // Swaps the template for the one of the same name in the current world's list. Without a match
    // the present template is kept.
    for (const auto& t : list)
      if (t && t->Name() == tmpl->Name()) {
        tmpl = t.Get();
        break;
      }
  }
  if (!tmpl) {
    eng::Log::Error("No chicken template", this);
    return;
  }
  // The stored template has the same name as the old one, so a later call can match it again after
  // the world has changed.
  ChickenTemplate = tmpl;
  eng::SceneObject& copy = eng::Instantiate(*tmpl, &Owner());
  Chicken = copy.Get<WorldObject>();
  if (WorldObject* chicken = Chicken.Get()) chicken->Initialize();
}

void Game::ShowInterstitial() {
  if (!AdManager::HasInstance() || Purchaser::Instance().BypassAds()) return;
  if (!SaveGame::Instance().TutorialComplete() || !World::HasInstance()) return;
  World& world = World::Instance();
  // No ad while level 1 is loading or when the world has no sections.
  if (world.LoadingLevel() == 1 || world.Sections.empty()) return;
  AdManager::Instance().ShowInterstitial();
}

// ---------------------------------------------------------------- restarts

void Game::RestartWorld() {
  // Inactive objects are searched too, since an enabler on a switched-off world would otherwise be
  // missed.
  if (eng::SceneObject* worlds = Owner().GetEngine().Find("Worlds", eng::IncludeInactive::Yes)) {
    std::vector<WorldEnabler*> enablers;
    worlds->GetAllInChildren<WorldEnabler>(enablers, eng::IncludeInactive::Yes);
    for (WorldEnabler* enabler : enablers) enabler->Activate();
  }
  if (World::HasInstance()) World::Instance().RestartSections();
}

void Game::Restart(bool changeTower) {
  // Evaluated before the condition, so the event check runs even when changeTower alone would
  // force the world restart.
  const bool eventChanged = WorldEvents::HasInstance() && WorldEvents::Instance().CheckWorldEventChange();
  if (eventChanged || changeTower) RestartWorld();
  StartRoutine(RestartRoutine());
}

eng::Routine Game::RestartRoutine() {
  eng::AudioListener::SetPaused(Owner().GetEngine(), false);
  GameTime::Resume();
  // With Started cleared and the world level back at 1, the next StartRun takes its fresh-run
  // branch.
  Started = false;
  SaveGame::Instance().SetWorldLevel(1);
  if (WorldObject* chicken = Chicken.Get()) Owner().GetEngine().Destroy(chicken->Owner());
  Chicken = nullptr;
  if (MissionManager::HasInstance()) MissionManager::Instance().CheckLevelUpdate();
  ready_ = false;
  co_await eng::Seconds(0.5);
  if (quarn::GameCamera* camera = GameCamera.Get()) {
    camera->SetEnabled(false);
    eng::Transform& t = camera->Owner().GetTransform();
    t.SetPosition({0, 0, t.Position().z});
  }
  if (World::HasInstance()) World::Instance().Restart();
  // A load still in progress is stopped before its handle is overwritten, because afterwards it
  // could no longer be stopped through loadRoutine_.
  if (loadRoutine_.Running()) StopRoutine(loadRoutine_);
  loadRoutine_ = StartRoutine(LoadGame());
}

}  // namespace quarn
