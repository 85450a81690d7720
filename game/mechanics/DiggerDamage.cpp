// The heroine's second half: being hit, protections, the death sequence with its offers, the continue,
// the progress carried between levels and the coins she earns.
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/core/GameVars.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {
constexpr float kDeathTimeScale = 0.1f;
constexpr float kDeathPitch = 0.8f;
constexpr float kDeathFade = 0.01f;
constexpr float kOfferWait = 1.6f;
constexpr float kFinalDeathVolume = -80;
constexpr int kRowsBelow = 1;
constexpr int kRowsAbove = 19;
constexpr float kReviveFade = 0.1f;

bool Same(eng::Vec3 a, eng::Vec3 b) {
  return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f && std::fabs(a.z - b.z) < 0.01f;
}

float InvulnerabilitySeconds() {
  return static_cast<float>(GameVars::SaveInvulnerabilityTime.TotalSeconds());
}
}  // namespace

// --- hits ---

bool Digger::IgnoresHit(eng::Vec3 direction) const {
  // Time since the last continue, on the fixed clock; SaveMe sets SavedTime, so each continue
  // opens a new window in which every hit is ignored.
  if (eng::Time::FixedNow() - SavedTime < InvulnerabilitySeconds()) return true;
  if (Invulnerability) return true;
  if (HardBoots && Same(direction, {0, 1, 0})) return true;
  // The shield covers her back: a hit travelling the way she looks comes from behind. One
  // travelling against her look still lands.
  eng::SceneObject* shield = BackShield.Get();
  return shield && shield->ActiveInTree() && Same(direction, lookDirection_);
}

void Digger::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) {
  (void)medium;
  if (IgnoresHit(direction)) return;
  // Armor takes one hit whole and sends it back reversed, so a blow along (1, 0, 0) reaches the
  // hitter as (-1, 0, 0). The flag is cleared before striking back, so the same armor cannot
  // absorb a second hit that this sets off.
  if (Armor) {
    Armor = false;
    SaveGame::Instance().SetItemActive("Armor", false);
    Play(ArmorBreakParticles);
    Play(ArmorBreakAudio);
    if (hitter) hitter->OnHit(-direction, this, nullptr);
    return;
  }
  if (IsDead || (hitter && hitter == hittingWo_.Get())) return;
  DeathCause = hitter ? hitter->Owner().Name() : "Unknown";
  StartRoutine(DieRoutine(direction));
}

// --- death ---

eng::Routine Digger::DieRoutine(eng::Vec3 direction) {
  // Checked again because a routine started for another hit may already have marked her dead.
  if (IsDead) co_return;
  if (quarn::Breakable* b = Breakable.Get()) b->Break(direction, nullptr);
  queued_ = nullptr;
  IsDead = true;
  WaitingSave = true;
  if (eng::ParticleEmitter* drag = DragParticles.Get()) drag->SetEmitting(false);
  // SaveMe rebuilds her position from this cell, so it is taken before the waits below.
  SavedCoord = Coord;
  if (DiggerSound* s = SideMoveAudio.Get()) s->Volume = 0;
  DiggerDamageLink& link = *damageLink_;
  StartRoutine(link.FadeTime(kDeathTimeScale, kDeathPitch, kDeathFade));
  link.ScreenFlash();
  link.HideInGameButtons();
  SaveGame& save = SaveGame::Instance();
  // While an offer is pending the stored level is 1: quitting now loses the run.
  resumeLevel_ = save.WorldLevel();
  save.SetWorldLevel(1);
  // Real seconds, because the fade has slowed the game: at scale 0.1, 1.6 game seconds would last
  // 16 real ones.
  co_await eng::RealSeconds(kOfferWait);

  auto saved = [this] { actionType_ = ActionType::Success; };
  auto notSaved = [this] { actionType_ = ActionType::Failure; };
  // Must come before the offer opens: the offer may call its callback before it returns, and a
  // later reset would wipe that answer and leave the wait below stuck.
  actionType_ = ActionType::Wait;
  std::string character = save.CurrentCharacter();
  if (!save.CharacterOwned(character) && link.CanBuyCharacter(character))
    co_await link.ShowCharacterDeal(character, saved, notSaved);
  else
    actionType_ = ActionType::Failure;
  co_await eng::Until([this] { return actionType_ != ActionType::Wait; });

  if (actionType_ == ActionType::Failure) {
    // Back to Wait, or the Failure left by the first offer would end the next wait before the
    // second offer is answered.
    actionType_ = ActionType::Wait;
    if (link.CanSave())
      co_await link.ShowSaveMe(saved, notSaved);
    else
      actionType_ = ActionType::Failure;
    co_await eng::Until([this] { return actionType_ != ActionType::Wait; });
  }

  if (actionType_ == ActionType::Success) {
    // Only a continue puts the level back; after a final death the stored level stays 1.
    save.SetWorldLevel(resumeLevel_);
    SaveMe();
    link.ShowInGameButtons();
  } else {
    link.FixCurrentCharacter();
    link.ResetFadeTime();
    link.SetWorldVolume(kFinalDeathVolume);
    if (link.LoseMissionsShouldShow()) co_await link.ShowLoseMissions();
    // Tested left to right, so without coins or before the tutorial is complete the lose screen is
    // never asked for and the run restarts at once.
    bool loseView = Coins > 0 && save.TutorialComplete() && link.ShowLoseView();
    WaitingSave = false;
    if (!loseView) link.Restart(false);
    co_return;
  }
  WaitingSave = false;
}

// --- continue ---

void Digger::SaveMe() {
  SavedTime = eng::Time::FixedNow();
  SaveGame& save = SaveGame::Instance();
  save.SetSaveMeCount(save.SaveMeCount() + 1);
  if (quarn::Breakable* b = Breakable.Get()) b->Unbreak();
  IsDead = false;
  World& world = World::Instance();
  Owner().GetTransform().SetPosition(world.GetPositionFromCoord(SavedCoord));
  Play(SaveMeAudio);
  // Threats are disarmed and a floor laid before she is put back on the grid at the saved cell.
  DisarmRowsAround(SavedCoord);
  PlaceFloorUnder(SavedCoord);
  MoveCoord(SavedCoord);
  if (quarn::Walker* w = GetWalker()) {
    // Drops the speed she died with, so she does not carry on the old fall or step after the
    // continue.
    w->Velocity = {};
    w->Stop();
  }
  StartRoutine(damageLink_->FadeTime(1, 1, kReviveFade));
}

void Digger::DisarmRowsAround(quarn::Coord centre) {
  World& world = World::Instance();
  std::vector<WorldObject*> row;
  // Covers 21 rows, from one below her to 19 above. With centre.y at 5 that is row 6 up to row
  // -14; NormalizeCoord maps rows outside the section into a neighbour, and rows without a section
  // are skipped.
  for (int y = centre.y + kRowsBelow; y >= centre.y - kRowsAbove; --y) {
    quarn::Coord c = world.NormalizeCoord({centre.Section, 0, y});
    TileMap* map = c == quarn::Coord::None ? nullptr : world.GetSection(c.Section);
    if (!map) continue;
    row.clear();
    for (int x = c.x; x < map->Columns; ++x)
      if (WorldObject* wo = map->TileAt(x, c.y); wo && wo != this) row.push_back(wo);
    // Disarming may take an object off the grid, so the row is read first.
    for (WorldObject* wo : row) wo->Disarm();
  }
}

void Digger::PlaceFloorUnder(quarn::Coord coord) {
  // A floor one or two cells down is enough, as she then drops one cell at most; otherwise a cube
  // goes directly beneath her.
  if (FloorCube(coord + quarn::Coord::Down) || FloorCube(coord + quarn::Coord::Down + quarn::Coord::Down))
    return;
  World& world = World::Instance();
  quarn::Coord cell = world.NormalizeCoord(coord + quarn::Coord::Down);
  if (WorldObject* below = world.GetTile(cell)) {
    if (below->Breakable) below->Breakable->Break({}, nullptr);
    // Break may already have emptied the cell. Only if the same object still holds it is it taken
    // off the grid and switched off, to make room for the cube.
    if (world.GetTile(cell) == below) {
      below->RemoveCoord();
      below->Owner().SetActive(false);
    }
  }
  // Validity is tested first, so GetSection is not asked about a cell outside the world. With no
  // section, or one still loading, no cube is placed.
  TileMap* map = world.IsCoordValid(cell) ? world.GetSection(cell.Section) : nullptr;
  if (!map || map->IsLoadingSection) return;
  if (!world.FindTemplate("Cube")) {
    eng::Log::Error("SaveMe: the world has no Cube template to put under her", this);
    return;
  }
  map->InstantiateFromTemplate("Cube", cell);
}

// --- between levels ---

void Digger::SaveProgress() {
  SaveGame& save = SaveGame::Instance();
  save.SetDiggerCoins(Coins);
  save.SetDiggerBombs(Bombs);
  for (ItemDef* item : link_->Items())
    if (item) save.SetItemActive(item->Owner().Name(), item->IsActive(*this));
  const std::vector<int>& progress = damageLink_->CurrentMissionProgress();
  // Stored only as a full set of three; an empty list means no mission set, and the saved progress
  // is then left untouched.
  if (progress.size() == 3)
    for (int i = 0; i < 3; ++i) save.SetMissionProgress(i, progress[static_cast<size_t>(i)]);
}

}  // namespace quarn
