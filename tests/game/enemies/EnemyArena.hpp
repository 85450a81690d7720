#pragma once
// A small section built from text (MiniSection) with creatures added by kind, a camera that sees it all,
// the world's link naming the heroine, and a game link that records what the heroine and the creatures
// ask of the game controller. The heroine's body is the tower's own breakable: when she dies it leaves the
// grid and stays in the scene, as the character's ragdoll does.
#include <memory>
#include <string>
#include <vector>

#include "engine/coro/Awaitables.hpp"
#include "engine/platform/MemoryPrefs.hpp"
#include "engine/render/Camera.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/mechanics/DiggerDamageLink.hpp"
#include "game/world/WorldGameLink.hpp"
#include "tests/helpers/MiniSection.hpp"
#include "tests/helpers/SaveTestClock.hpp"

namespace quarn::test {

struct ArenaWorldLink : WorldGameLink {
  quarn::Digger* digger = nullptr;
  eng::Camera* camera = nullptr;
  WorldObject* Digger() override { return digger; }
  eng::Camera* GameCamera() override { return camera; }
  bool Started() override { return true; }
};

struct RecordingDamageLink : DiggerDamageLink {
  int kills = 0, levelKills = 0, restarts = 0, fixes = 0, flashes = 0, hidden = 0, shown = 0;
  int deals = 0, saveOffers = 0, loseViews = 0, loseMissions = 0, chickens = 0, wheels = 0;
  float worldVolume = 0;
  std::vector<MissionType> missions;
  std::vector<float> fades;
  bool tutorialComplete = true;
  bool canBuy = false, dealAccepted = false;
  bool canSave = false, saveAccepted = false;
  bool hasLoseView = false, showLoseMissions = false;
  std::vector<int> missionProgress;

  int Missions(MissionType type) const;

  eng::Routine FadeTime(float timeScale, float pitch, float length) override {
    fades.push_back(timeScale);
    return DiggerDamageLink::FadeTime(timeScale, pitch, length);
  }
  void HideInGameButtons() override { ++hidden; }
  void ShowInGameButtons() override { ++shown; }
  void ScreenFlash() override { ++flashes; }
  void SetWorldVolume(float db) override { worldVolume = db; }
  void FixCurrentCharacter() override { ++fixes; }
  void Restart(bool) override { ++restarts; }
  void ActivateChicken() override { ++chickens; }
  void ShowFortuneWheel() override { ++wheels; }
  void DiggerKilledEnemy(WorldObject&) override { ++kills; }
  void CountLevelKill() override { ++levelKills; }
  void UpdateMission(MissionType m) override { missions.push_back(m); }
  bool TutorialComplete() override { return tutorialComplete; }
  const std::vector<int>& CurrentMissionProgress() override { return missionProgress; }
  bool CanBuyCharacter(const std::string&) override { return canBuy; }
  eng::Routine ShowCharacterDeal(std::string, Callback saved, Callback notSaved) override;
  bool CanSave() override { return canSave; }
  eng::Routine ShowSaveMe(Callback saved, Callback notSaved) override;
  bool LoseMissionsShouldShow() override { return showLoseMissions; }
  eng::Routine ShowLoseMissions() override;
  bool ShowLoseView() override {
    if (hasLoseView) ++loseViews;
    return hasLoseView;
  }
};

enum class Mover { Walker, WalkerStopBeforeFall, Flyer, None };

class EnemyArena {
 public:
  explicit EnemyArena(const std::vector<std::string>& rows);
  ~EnemyArena();

  eng::MemoryPrefs prefs;
  SaveTestClock clock;
  std::unique_ptr<MiniSection> s;
  ArenaWorldLink worldLink;
  RecordingDamageLink link;
  eng::Camera* camera = nullptr;

  Digger& Heroine() const { return *s->digger; }
  WorldObject* At(int x, int y) const { return s->At(x, y); }
  // A creature of class E in cell (x, y) with the given mover, the creatures' controller and a body that
  // leaves the grid when broken. Named by glyph so Dump shows it.
  template <class E>
  E& Add(char glyph, int x, int y, Mover mover, int coins = 0) {
    eng::SceneObject& o = MakeBody(glyph, x, y, mover);
    E& e = o.Add<E>();
    e.Coins = coins;
    Place(e, x, y);
    return e;
  }
  // A plain occupant (the MiniSection legend) placed after the section was built.
  WorldObject& AddTile(char glyph, int x, int y);
  void Frames(int n) { s->Frames(n); }
  void Seconds(float seconds) { s->Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  std::vector<std::string> Dump() const { return s->Dump(); }
  quarn::Coord CellOf(const WorldObject& wo) const { return {wo.Coord.x, wo.Coord.y}; }

 private:
  eng::SceneObject& MakeBody(char glyph, int x, int y, Mover mover);
  void Place(WorldObject& wo, int x, int y);
};

}  // namespace quarn::test
