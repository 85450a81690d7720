#pragma once
#include <string>
#include <vector>

#include "engine/coro/Routine.hpp"
#include "engine/object/Event.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/platform/TimeSpan.hpp"
#include "game/core/GameDamageLink.hpp"
#include "game/core/GameDiggerLink.hpp"
#include "game/core/GameWorldLink.hpp"
#include "game/core/Noise.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/world/Coord.hpp"
#include "game/world/WorldEvent.hpp"

namespace eng {
class Scene;
class SoundSource;
}  // namespace eng

namespace quarn {

class Digger;
class GameCamera;
class GuiView;
class WorldCustomizer;
class ItemDef;
class WorldObject;
struct Character;

// The game controller: holds the heroine, the dragon, the camera, the chicken and the item list, runs
// the start-up that brings a playable tower on screen, starts a run on the player's first action,
// books the per-level counters that missions read, completes levels, restarts after death or a tower
// switch, swaps characters by loading their scenes and fades time, pitch and mixer volumes.
class Game : public eng::ComponentOf<Game, SceneSingleton<Game>> {
 public:
  static constexpr float ComboWindow = 0.8f;  // seconds of scaled time between kills of one combo

  eng::Ref<quarn::Digger> Digger;
  // The dragon scene's root object that carries the tower's dragon.
  eng::Ref<eng::SceneObject> Dragon;
  eng::Ref<quarn::GameCamera> GameCamera;
  // The day cycle in force (found in the scene when not set).
  eng::Ref<WorldCustomizer> CurrentCustomizer;
  eng::Ref<eng::SceneObject> ObjectOnFireParticles;
  eng::Event<const Noise&> OnNoise;
  static constexpr size_t NoiseListenerRoom = 128;
  WorldEvent CurrentEvent = WorldEvent::Default;
  std::vector<eng::Ref<ItemDef>> Items;
  bool Started = false;
  int LevelKillCount = 0;
  int EnemiesLeftAliveInLevel = 0;
  int CoinsGrabbed = 0;
  eng::Ref<eng::SceneObject> ChickenTemplate;
  eng::Ref<WorldObject> Chicken;
  bool LowPerformance = false;
  int Combo = 0;

  // --- state ---
  WorldEvent CurrentWorld() const;
  bool Ready() const;
  bool FullscreenView() const;
  bool FullscreenViewOrTransition() const;
  // Fills the views that cover the whole screen (once the GUI is ready).
  void FillFullscreenViews();
  bool ShopEnabled() const;
  // The scaled time of the last kill (combo bookkeeping).

  // --- run lifecycle ---
  void StartRun();
  void OnLevelComplete();
  void Restart(bool changeTower);
  void RestartWorld();
  void MakeNoise(const Noise& noise);
  void DiggerKilledEnemy(WorldObject& enemy);
  void ActivateChicken();
  void ShowInterstitial();
  void ShowInGameButtons();
  void HideInGameButtons();
  void ScheduleRateUs(eng::TimeSpan span);

  // --- characters and items ---
  void FixCurrentCharacter();
  void LoadCharacter(const std::string& name);
  void LoadGiftCharacter(const std::string& name);
  void TryCharacter(const std::string& characterName);
  const Character* ChooseRandomCharacter();
  ItemDef* GetItem(const std::string& itemName) const;

  // --- fades (real time, so they run through pause and slow motion) ---
  eng::Routine FadeTime(float targetTimeScale, float targetPitch, float length);
  eng::Routine FadeMixer(std::string name, float targetVolume, float time);
  eng::Routine FadeAudio(eng::Ref<eng::SoundSource> audio, float targetVolume, float time);
  void ResetFadeTime();
  void UpdateMusicAndSFX();

  // The names of the mixer's exposed parameters, all in decibels but the pitch.
  static constexpr const char* MusicVolume = "musicVolume";
  static constexpr const char* UiSfxVolume = "uisfxVolume";
  static constexpr const char* WorldVolume = "worldVolume";
  static constexpr const char* DuckSlowMoVolume = "duckSlowMoVolume";
  static constexpr const char* WorldPitch = "worldPitch";
  static constexpr const char* DefaultDragonScene = "Dragon";
  static constexpr const char* HalloweenDragonScene = "DragonHalloween";

  // Whether the current load has finished (tests and the world wait for it).
  bool Loading() const { return loadRoutine_.Running(); }
  // Whether the intro of a new player's first launch is playing.
  bool IntroPlaying() const { return introRoutine_.Running(); }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void OnAppPause(bool paused) override;
  static void Describe(eng::TypeBuilder<Game>& t);

 private:
  friend class GameWorldLink;
  eng::Routine LoadGame();
  eng::Routine LoadCharacterRoutine();
  eng::Routine LoadDragon();
  eng::Routine RestartRoutine();
  eng::Routine FrameStartArea();
  eng::Routine IntroCutscene();
  eng::Routine GlideCameraOntoHeroine(float slowdown);
  void SetCutsceneActorsActive(bool active);
  eng::Routine LoadScene(std::string name);
  eng::Scene* LoadedScene(const std::string& name) const;
  void TryCharacterOffer();
  bool SaveCharacter(const std::string& name);
  void SetupMixer();
  void MarkReady();
  void ConnectDigger();
  void SetWalkerEnabled(bool enabled);
  bool NeverScheduledRateUs() const;

  bool ready_ = false;
  double lastKilledTime_ = -1000.0;
  bool introShownThisSession_ = false;
  bool lastVisibleFullscreenView_ = false;
  std::vector<eng::Ref<GuiView>> fullscreenViews_;
  std::vector<const Character*> choosableCharacters_;
  eng::RoutineHandle loadRoutine_;
  eng::RoutineHandle introRoutine_;
  eng::RoutineHandle worldVolumeFade_;
  GameWorldLink worldLink_{*this};
  GameDiggerLink diggerLink_{*this};
  GameDamageLink damageLink_{*this};
};

}  // namespace quarn
