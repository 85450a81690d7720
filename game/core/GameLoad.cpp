// Loading of the game controller: the load routine run at start-up and after every restart, the
// character and dragon loaders and the character choices.
#include "engine/audio/AudioListener.hpp"
#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameCamera.hpp"
#include "game/core/GameInput.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/GameVars.hpp"
#include "game/gui/Gui.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/progression/Characters.hpp"
#include "game/progression/GiftManager.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/TryCharacterView.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldCustomizer.hpp"

namespace quarn {

namespace {
std::string DefaultCharacterName() {
  return Characters::HasInstance() ? Characters::Instance().DefaultCharacter : std::string();
}

bool CharacterExists(const std::string& name) {
  return Characters::HasInstance() && Characters::Instance().ByName(name) != nullptr;
}
}  // namespace

// The order matters: the character and dragon scenes come first, then the wait for the world, and
// only then is she placed and the camera aimed. Her walker stays off in between, so she cannot
// move through a tower that is still being built.
eng::Routine Game::LoadGame() {
  ready_ = false;
  UpdateMusicAndSFX();
  eng::AudioListener::SetPaused(Owner().GetEngine(), false);
  LevelKillCount = EnemiesLeftAliveInLevel = CoinsGrabbed = 0;
  ResetFadeTime();
  // Hiding every view but the splash comes with the screens.

  FixCurrentCharacter();
  // Loads whatever character the save names, which is why the fix above has to come first.
  co_await LoadCharacterRoutine();
  co_await LoadDragon();
  SetWalkerEnabled(false);

  while (!World::HasInstance() || !World::Instance().Ready) co_await eng::NextFrame{};

  // LoadCharacterRoutine places her itself only when the game is already ready. During a load it
  // is not, so she is placed here, now that the world exists.
  if (quarn::Digger* digger = Digger.Get()) digger->Initialize();
  if (GiftManager::HasInstance()) GiftManager::Instance().Refresh();
  SaveGame& save = SaveGame::Instance();
  quarn::GameCamera* camera = GameCamera.Get();
  // Past the tutorial a fresh run shows the start area first. She waited out of sight above the
  // tower, so the camera snaps to her start cell (which streams the start area in), and one physics
  // step lets its framing trigger notice her there.
  if (save.WorldLevel() == 1 && save.TutorialComplete()) {
    if (camera) camera->Focus();
    co_await eng::FixedStep{};
  }
  // A frame set by now means the trigger noticed her during the physics step; otherwise the camera
  // goes straight to her.
  if (save.WorldLevel() == 1 && save.TutorialComplete() && camera && camera->TargetFrame) {
    co_await FrameStartArea();
  } else if (camera) {
    // A frame left over from the last run would hold the camera in its old place, so it is dropped
    // before the snap.
    camera->TargetFrame = nullptr;
    camera->Focus();
  }

  if (save.TutorialComplete()) {
    // Only a player without any schedule gets the first delay; a restart must not push back a gift
    // already due.
    if (GiftManager::HasInstance() && GiftManager::Instance().NeverScheduled())
      GiftManager::Instance().Schedule(GameVars::FirstTimeBetweenGifts);
    if (NeverScheduledRateUs()) ScheduleRateUs(GameVars::FirstTimeBetweenRateUs);
    // The start and missions views are shown by this action once they exist; the load waits for it
    // so the start screen is up before the game is ready.
    bool shown = false;
    if (Gui::HasInstance()) {
      Gui::Instance().RunOnReady([&shown] {
        for (const char* name : {"StartView", "MissionsView"})
          if (GuiView* v = Gui::Views().Get(name)) v->ShowAnimated();
        shown = true;
      });
      while (!shown) co_await eng::NextFrame{};
    }
  }

  // Above level 1 the run goes on without waiting for her; at level 1 this routine leaves it
  // unstarted.
  if (save.WorldLevel() > 1) StartRun();

  SetWalkerEnabled(true);
  if (camera) camera->SetEnabled(true);
  // After FrameStartArea this is the second call, which does no more than read the clock and set
  // the sky again.
  MarkReady();

  // The intro plays once per application start, and only to a player who has not finished the
  // tutorial: a restart after a death in the tutorial goes straight back to play.
  if (!save.TutorialComplete() && !introShownThisSession_) {
    introShownThisSession_ = true;
    introRoutine_ = StartRoutine(IntroCutscene());
  }
  TryCharacterOffer();
}

// The sky follows the wall clock from every load on: the cycle spins while loading, so it is set
// when the game becomes ready.
void Game::MarkReady() {
  if (WorldCustomizer* customizer = CurrentCustomizer.Get()) {
    customizer->SetFromWallClock(Owner().GetEngine().WallClock().Now());
    // Must come after the wall clock, which would overwrite it, and before BlendAll, which applies
    // the result.
    if (!SaveGame::Instance().TutorialComplete()) customizer->DayCycle = WorldCustomizer::TutorialDayCycle;
    customizer->BlendAll();
  }
  ready_ = true;
}

// The start area is framed first; then the camera glides, slower than usual, onto the heroine.
eng::Routine Game::FrameStartArea() {
  // The caller has checked that there is a camera.
  quarn::GameCamera& camera = *GameCamera.Get();
  // The game counts as ready while the start area is still in view, and switching input off keeps
  // the player from acting until the glide ends.
  MarkReady();
  GameServices::SetInputEnabled(false);
  co_await eng::Seconds(0.5);
  camera.TargetFrame = nullptr;
  // With the default settings a slowdown of 2 makes SmoothTime 1 instead of 0.5 and MaxSpeed 5
  // instead of 10. The glide takes between half a second and five, and puts both values back at
  // its end.
  co_await GlideCameraOntoHeroine(2);
  GameServices::SetInputEnabled(true);
}

void Game::SetWalkerEnabled(bool enabled) {
  if (quarn::Digger* digger = Digger.Get())
    if (Walker* walker = digger->GetWalker()) walker->SetEnabled(enabled);
}

// Each early return leaves the next offer time as it was, so the offer is tried again at the next
// load. Only an offer really placed moves it on.
void Game::TryCharacterOffer() {
  SaveGame& save = SaveGame::Instance();
  eng::Engine& engine = Owner().GetEngine();
  if (engine.WallClock().Now() < save.NextTryCharacterAt()) return;
  if (save.TotalLevelCount() < GameVars::TryCharacterMinimumLvlCount) return;
  if (!Characters::HasInstance() || Characters::Instance().PendingList().empty()) return;
  // Until the remote settings are ready this is false, and the offer then does not depend on a
  // video.
  const bool needsAd = FirebaseInit::HasInstance() && FirebaseInit::Instance().ReadyToUse() &&
                       FirebaseInit::Instance().GetBoolValue("try_character_watching_ad");
  const bool videoReady = AdManager::HasInstance() && AdManager::Instance().VRAvailable();
  if (needsAd && !videoReady) return;
  if (save.PlaceGift()) return;
  auto* view = Gui::HasInstance() ? Gui::Views().Get<TryCharacterView>("TryCharacterView") : nullptr;
  if (!view || !Characters::Instance().ChooseToUnlock(false)) return;
  view->PlaceWatchAdCube();
  save.SetNextTryCharacterAt(engine.WallClock().Now() + GameVars::TryCharacterFrequency());
}

// ---------------------------------------------------------------- characters

void Game::FixCurrentCharacter() {
  // Ends a trial: TryCharacter makes a character current without owning it and notes the one
  // before. If that one is owned she becomes current again, otherwise the default does.
  SaveGame& save = SaveGame::Instance();
  if (save.CharacterOwned(save.CurrentCharacter())) return;
  const std::string previous = save.PreviousCharacter();
  save.SetCurrentCharacter(save.CharacterOwned(previous) ? previous : DefaultCharacterName());
}

bool Game::SaveCharacter(const std::string& name) {
  SaveGame& save = SaveGame::Instance();
  const std::string current = save.CurrentCharacter();
  // Leaving early keeps the previous character intact; storing the same name twice would lose the
  // one to go back to.
  if (name == current) return false;
  save.SetPreviousCharacter(current);
  save.SetCurrentCharacter(name);
  return true;
}

void Game::LoadCharacter(const std::string& name) {
  // Starts the whole game over with the new character, while LoadGiftCharacter below swaps her in
  // place.
  if (SaveCharacter(name)) Restart(false);
}

void Game::LoadGiftCharacter(const std::string& name) {
  if (SaveCharacter(name)) StartRoutine(LoadCharacterRoutine());
}

void Game::TryCharacter(const std::string& characterName) {
  SaveGame& save = SaveGame::Instance();
  save.SetPreviousCharacter(save.CurrentCharacter());
  save.SetCurrentCharacter(characterName);
  StartRoutine(LoadCharacterRoutine());
}

eng::Scene* Game::LoadedScene(const std::string& name) const {
  return Owner().GetEngine().GetScenes().Get(name);
}

eng::Routine Game::LoadScene(std::string name) {
  eng::Scenes& scenes = Owner().GetEngine().GetScenes();
  // Ends quietly both for a scene already loaded and for one that does not exist; callers find out
  // through LoadedScene.
  if (scenes.IsLoaded(name) || !scenes.Exists(name)) co_return;
  co_await scenes.LoadAdditiveAsync(name);
}

// Swaps the heroine's scene for that of the saved character. It runs both inside LoadGame and in
// the middle of a run, where the new heroine takes over the old one's place.
eng::Routine Game::LoadCharacterRoutine() {
  eng::Scenes& scenes = Owner().GetEngine().GetScenes();
  eng::Vec3 position{};
  Coord coord = Coord::None;
  if (quarn::Digger* old = Digger.Get()) {
    // Read before the unload, which destroys the old heroine along with her scene.
    position = old->Owner().GetTransform().Position();
    coord = old->Coord;
    old->RemoveCoord();
    old->SetGameLink(nullptr);
    // Cleared before the wait below, so code running in the meantime finds no heroine instead of
    // one about to vanish.
    Digger = nullptr;
    eng::Scene* scene = old->Owner().GetScene();
    if (scene) co_await scenes.UnloadAsync(scene->Name());
  }
  std::string name = SaveGame::Instance().CurrentCharacter();
  const std::string fallback = DefaultCharacterName();
  if (!CharacterExists(name)) name = fallback;
  co_await LoadScene("Character" + name);
  eng::Scene* scene = LoadedScene("Character" + name);
  if (!scene) {
    eng::Log::Error("Failed loading character " + name, this);
    // The default goes into the save as well, so the next load does not try the failed scene
    // again.
    SaveGame::Instance().SetCurrentCharacter(fallback);
    name = fallback;
    co_await LoadScene("Character" + fallback);
    co_await eng::NextFrame{};
    scene = LoadedScene("Character" + fallback);
    if (!scene) eng::Log::Error("Failed loading default character!", this);
  }
  if (scene && scene->RootObjects().empty()) {
    eng::Log::Error("Empty scene while loading character " + name, this);
    co_await LoadScene("Character" + fallback);
    co_await eng::NextFrame{};
    scene = LoadedScene("Character" + fallback);
  }
  std::vector<eng::SceneObject*> roots = scene ? scene->RootObjects() : std::vector<eng::SceneObject*>{};
  // The heroine must be a component of the scene's first root object; anywhere else she is not
  // found.
  Digger = roots.empty() ? nullptr : roots.front()->Get<quarn::Digger>();
  if (!Digger) {
    eng::Log::Error("Unable to load character " + name, this);
    co_return;
  }
  ConnectDigger();
  // Skipped during LoadGame, which places her once the world is ready. In a run she appears where
  // the old one stood.
  if (Ready()) Digger->Initialize(position, coord);
}

// Digger must be set. A new heroine knows neither the links nor the camera, so this has to follow
// each character load.
void Game::ConnectDigger() {
  quarn::Digger* digger = Digger.Get();
  digger->SetGameLink(&diggerLink_);
  digger->SetDamageLink(&damageLink_);
  if (quarn::GameCamera* camera = GameCamera.Get()) camera->Target = &digger->Owner();
}

eng::Routine Game::LoadDragon() {
  eng::Scenes& scenes = Owner().GetEngine().GetScenes();
  // Both scenes are tried because the world event may have changed since the last load, and a
  // dragon of the same kind is also loaded afresh.
  for (const char* name : {DefaultDragonScene, HalloweenDragonScene})
    if (scenes.IsLoaded(name)) co_await scenes.UnloadAsync(name);
  const std::string name =
      CurrentWorld() == WorldEvent::Halloween ? HalloweenDragonScene : DefaultDragonScene;
  co_await LoadScene(name);
  eng::Scene* scene = LoadedScene(name);
  std::vector<eng::SceneObject*> roots = scene ? scene->RootObjects() : std::vector<eng::SceneObject*>{};
  Dragon = roots.empty() ? nullptr : roots.front();
  if (!Dragon) eng::Log::Error("Failed loading dragon scene " + name, this);
}

const Character* Game::ChooseRandomCharacter() {
  if (!Characters::HasInstance()) return nullptr;
  Characters& catalogue = Characters::Instance();
  const int owned = catalogue.OwnedCount();
  choosableCharacters_.clear();
  for (const Character& c : catalogue.List)
    if (!Characters::IsSpecial(c.Name) && c.Name != catalogue.DefaultCharacter &&
        c.MinPreviousCharacters <= owned)
      choosableCharacters_.push_back(&c);
  if (choosableCharacters_.empty()) return nullptr;
  eng::Scene* diggerScene = Digger ? Digger->Owner().GetScene() : nullptr;
  const std::string currentScene = diggerScene ? diggerScene->Name() : std::string();
  eng::Random& random = Owner().GetEngine().SharedRandom();
  const int count = int(choosableCharacters_.size());
  for (int rejected = 0;; ++rejected) {
    const Character* c = choosableCharacters_[size_t(random.Range(0, count))];
    // Ends the draw even when nothing suits, for example when all are owned: with 4 candidates, 40
    // draws may be rejected and the 41st is returned as it is, possibly owned or in play.
    if (rejected >= 10 * count) return c;
    if ("Character" + c->Name != currentScene && !catalogue.Owned(*c)) return c;
  }
}

ItemDef* Game::GetItem(const std::string& itemName) const {
  // An empty name is a normal way to say no item and stays silent; an unknown one is logged as an
  // error.
  if (itemName.empty()) return nullptr;
  for (const auto& ref : Items)
    if (ItemDef* item = ref.Get(); item && item->Owner().Name() == itemName) return item;
  eng::Log::Error("Item " + itemName + " is not defined", this);
  return nullptr;
}

}  // namespace quarn
