/*
 * Wires the game controller to the engine, store, ads, world and GUI, then keeps sound and play
 * time in step with the game's state. Creation prepares the mixer and asks the store for its
 * products, whose answer sets off the GUI load; the start step then links the world, finds the
 * camera and begins loading the game. Each frame compares whether the world is covered or not
 * ready with the frame before, and fades the world's volume on a change. Destruction takes back
 * the links that point into this object.
 */
#include "game/core/Game.hpp"

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/core/GameCamera.hpp"
#include "game/core/GameInput.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/GameTime.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/Util.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/progression/Characters.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/StoreProcessingView.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/services/IAPs.hpp"
#include "game/services/Purchaser.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldCustomizer.hpp"
#include "game/world/WorldEvents.hpp"

namespace quarn {

// ---------------------------------------------------------------- start-up

void Game::OnCreate() {
  SceneSingleton<Game>::OnCreate();
  // Pigeons listen while their sections are in play: they subscribe and leave in fixed steps.
  OnNoise.Reserve(NoiseListenerRoom);
  eng::Engine& engine = Owner().GetEngine();
  if (FirebaseInit::HasInstance()) FirebaseInit::Instance().SetDefaults(FirebaseInit::DefaultValues());
  LowPerformance = Util::IsLowPerformanceDevice(engine.Config().profile);
  SetupMixer();
  // The GUI loads its scenes only once the store has answered, successfully or not.
  std::vector<IAP*> products;
  for (const auto& entry : IAPs::Of(engine).List()) products.push_back(entry.get());
  // The answer may arrive later, so the Gui is looked up inside the callback rather than captured.
  // The success flag is ignored on purpose: a failed store must not keep the GUI from loading.
  Purchaser::Instance().InitializePurchasing(std::move(products), "", [](bool) {
    if (Gui::HasInstance()) Gui::Instance().Load();
  });
}

void Game::OnStart() {
  eng::Engine& engine = Owner().GetEngine();
  engine.SetTargetFrameRate(60);
  // Skipped while time is slowed, so that the fixed step in force then stays as it is.
  if (!GameTime::IsSlow()) engine.SetFixedDelta(1.0 / 60.0);
  if (AdManager::HasInstance()) {
    AdManager& ads = AdManager::Instance();
    // Input and sound are taken away here and given back by the subscription below; whatever is
    // added to one needs its counterpart in the other.
    ads.OnBeforeShowVideo.Subscribe([this] {
      GameServices::SetInputEnabled(false);
      eng::AudioListener::SetPaused(Owner().GetEngine(), true);
    });
    ads.OnAfterShowVideo.Subscribe([this] {
      GameServices::SetInputEnabled(true);
      eng::AudioListener::SetPaused(Owner().GetEngine(), false);
    });
  }
  GameServices::Initialize();
  if (WorldEvents::HasInstance()) WorldEvents::Instance().CheckWorldEventChange();
  if (World::HasInstance()) World::Instance().SetGameLink(&worldLink_);
  // Scene files cannot name an object of another root, so the one game camera is found by search.
  if (!GameCamera) GameCamera = engine.FindFirstLive<quarn::GameCamera>();
  if (!CurrentCustomizer) CurrentCustomizer = engine.FindFirstLive<WorldCustomizer>();
  if (quarn::GameCamera* camera = GameCamera.Get())
    camera->SetFullscreenViewQuery([this] { return FullscreenView(); });
  // Started after the world link, camera and customizer have been looked up, so the load begins
  // with them in place.
  loadRoutine_ = StartRoutine(LoadGame());
  // The fullscreen views join once the GUI is up; views that do not exist in this build are skipped.
  if (Gui::HasInstance()) Gui::Instance().RunOnReady([this] { FillFullscreenViews(); });
  // The store's processing hooks go to the store-processing view once it is loaded.
  if (Gui::HasInstance())
    Gui::Instance().RunOnReady([] { StoreProcessingView::Connect(Purchaser::Instance()); });
}

void Game::OnDestroy() {
  // Cleared only if the world still holds this object's link; one set since by another controller
  // has to stay.
  if (World::HasInstance() && &World::Instance().GameLink() == &worldLink_)
    World::Instance().SetGameLink(nullptr);
  // The links are members of this object, so a digger that outlives it would be left with dangling
  // pointers.
  if (quarn::Digger* digger = Digger.Get()) {
    digger->SetGameLink(nullptr);
    digger->SetDamageLink(nullptr);
  }
  SceneSingleton<Game>::OnDestroy();
}

void Game::SetupMixer() {
  eng::Mixer& mixer = Owner().GetEngine().AudioMixer();
  struct Param {
    const char* name;
    const char* group;
    const char* parent;
    eng::MixerParam what;
  };
  // Order matters: the World group has to exist before DuckSlowMo looks it up as its parent.
  // WorldVolume and WorldPitch share one group, which the second entry finds instead of adding
  // again.
  static constexpr Param params[] = {
      {MusicVolume, "Music", nullptr, eng::MixerParam::VolumeDb},
      {UiSfxVolume, "UISfx", nullptr, eng::MixerParam::VolumeDb},
      {WorldVolume, "World", nullptr, eng::MixerParam::VolumeDb},
      {DuckSlowMoVolume, "DuckSlowMo", "World", eng::MixerParam::VolumeDb},
      {WorldPitch, "World", nullptr, eng::MixerParam::Pitch},
  };
  for (const Param& p : params) {
    float unused = 0;
    // A name that can already be read is exposed, so an existing setup is kept and a second call
    // changes nothing. The value itself is not needed.
    if (mixer.GetFloat(p.name, unused)) continue;
    eng::GroupId group = mixer.FindGroup(p.group);
    if (group < 0) group = mixer.AddGroup(p.group, p.parent ? mixer.FindGroup(p.parent) : 0);
    mixer.Expose(p.name, group, p.what);
  }
}

// ---------------------------------------------------------------- state

WorldEvent Game::CurrentWorld() const {
  // A tower chosen in the save wins over the current event; Default stands for no choice.
  const WorldEvent chosen = WorldEvents::StringToTower(SaveGame::Instance().CurrentTower());
  return chosen != WorldEvent::Default ? chosen : CurrentEvent;
}

bool Game::Ready() const {
  return ready_ && World::HasInstance() && World::Instance().Ready;
}

void Game::FillFullscreenViews() {
  // Emptied first, so that filling again does not list a view twice.
  fullscreenViews_.clear();
  for (const char* name : {"CharacterSelect", "LoseView", "LoseMissionsView", "SettingsView", "CharacterGet",
                           "WheelView", "ShopView"})
    if (GuiView* v = Gui::Instance().Registry().Get(name)) fullscreenViews_.push_back(v);
}

bool Game::FullscreenView() const {
  // A view still playing its Intro does not count here, but does in FullscreenViewOrTransition; a
  // hiding view counts in neither.
  for (const eng::Ref<GuiView>& ref : fullscreenViews_)
    if (const GuiView* v = ref.Get(); v && v->Visible() && !v->IsPlayingSequence("Intro") && !v->Hiding())
      return true;
  return false;
}

bool Game::FullscreenViewOrTransition() const {
  for (const eng::Ref<GuiView>& ref : fullscreenViews_)
    if (const GuiView* v = ref.Get(); v && v->Visible() && !v->Hiding()) return true;
  return false;
}

bool Game::ShopEnabled() const {
  // Remote values are read only once they are ready, so the shop stays off until then.
  if (!FirebaseInit::HasInstance() || !FirebaseInit::Instance().ReadyToUse()) return false;
  return FirebaseInit::Instance().GetBoolValue("shop_enabled") && Purchaser::Instance().UseIAPs();
}

bool Game::NeverScheduledRateUs() const {
  // The latest possible date marks a prompt that was never scheduled.
  return SaveGame::Instance().NextRateUsTime() == eng::DateTime::Max();
}

void Game::ScheduleRateUs(eng::TimeSpan span) {
  SaveGame::Instance().SetNextRateUsTime(Owner().GetEngine().WallClock().Now() + span);
}

// ---------------------------------------------------------------- per frame

void Game::OnFrame() {
  const bool hidden = FullscreenViewOrTransition() || !Ready();
  // Only a change starts a fade. The stored flag begins as false, so a first frame before the game
  // is ready already fades the world to silence.
  if (hidden != lastVisibleFullscreenView_) {
    lastVisibleFullscreenView_ = hidden;
    const float volume = SaveGame::Instance().SFX() && !hidden ? 0.0f : eng::Mixer::SilentDb;
    // Two fades running at once would both write the same mixer parameter, so the old one is
    // stopped first.
    if (worldVolumeFade_.Running()) StopRoutine(worldVolumeFade_);
    worldVolumeFade_ = StartRoutine(FadeMixer(WorldVolume, volume, 0.4f));
  }
  SaveGame::Instance().AddFrameTime(float(eng::Time::Delta()));
}

void Game::OnAppPause(bool paused) {
  // Stands before the early returns, so progress is saved both when the app is paused and when it
  // resumes.
  SaveGame::Instance().Save(false);
  if (!paused || !Started || GameTime::Paused()) return;
  if (FullscreenViewOrTransition()) return;
  if (World::HasInstance() && World::Instance().IsLoading()) return;
  if (AdManager::HasInstance() && AdManager::Instance().ShowingVideo()) return;
  // The pause button view comes with the in-game screen; without it there is nothing to press.
}

// ---------------------------------------------------------------- audio

void Game::UpdateMusicAndSFX() {
  SaveGame& save = SaveGame::Instance();
  eng::Mixer& mixer = Owner().GetEngine().AudioMixer();
  mixer.SetFloat(MusicVolume, save.Music() ? 0.0f : eng::Mixer::SilentDb);
  mixer.SetFloat(UiSfxVolume, save.SFX() ? 0.0f : eng::Mixer::SilentDb);
  // Pausing silences only the world group; music and interface sounds follow their settings alone.
  // Here 0 is full level in decibels, not silence.
  mixer.SetFloat(WorldVolume, !save.SFX() || GameTime::Paused() ? eng::Mixer::SilentDb : 0.0f);
}

void Game::ResetFadeTime() {
  GameTime::NormalSpeed(SlowMoPriority::Game);
  eng::Mixer& mixer = Owner().GetEngine().AudioMixer();
  // Pitch 1 and 0 decibels are the neutral values, set at once without a fade.
  mixer.SetFloat(WorldPitch, 1);
  mixer.SetFloat(DuckSlowMoVolume, 0);
}

void Game::Describe(eng::TypeBuilder<Game>& t) {
  t.Name("Game").Base<SceneSingleton<Game>>();
  t.Field("Digger", &Game::Digger)
      .Field("Dragon", &Game::Dragon)
      .Field("GameCamera", &Game::GameCamera)
      .Field("CurrentCustomizer", &Game::CurrentCustomizer)
      .Field("ObjectOnFireParticles", &Game::ObjectOnFireParticles)
      .Field("Items", &Game::Items)
      .Field("ChickenTemplate", &Game::ChickenTemplate);
  t.Runtime("CurrentEvent", &Game::CurrentEvent)
      .Runtime("Started", &Game::Started)
      .Runtime("LevelKillCount", &Game::LevelKillCount)
      .Runtime("EnemiesLeftAliveInLevel", &Game::EnemiesLeftAliveInLevel)
      .Runtime("CoinsGrabbed", &Game::CoinsGrabbed)
      .Runtime("Chicken", &Game::Chicken)
      .Runtime("LowPerformance", &Game::LowPerformance)
      .Runtime("Combo", &Game::Combo);
}

}  // namespace quarn
