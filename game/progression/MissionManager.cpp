/*
 * Counts play events against the three missions of the current set and moves the player on when
 * all are complete. The saved mission level picks the set from a list built at creation, and
 * UpdateProgress counts into that set. Only completion goes from here to the save; partial counts
 * stay in the list. Completing the last mission does not change the level by itself: the set stays
 * current until CheckLevelUpdate is called.
 */
#include "game/progression/MissionManager.hpp"

#include "game/progression/AchievementManager.hpp"

#include "engine/coro/Awaitables.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/services/FirebaseInit.hpp"
#include "game/world/WorldObject.hpp"
#include "game/world/WorldObjectType.hpp"

namespace quarn {

namespace {
using T = MissionType;
struct SetRow {
  T t0;
  int c0;
  T t1;
  int c1;
  T t2;
  int c2;
};
// A row's position is its mission level, the first row being level 1. The save holds only a level
// and three flags by position, so moving or inserting rows changes what existing saves refer to.
constexpr SetRow Sets[] = {
    {T::BreakFloor, 10, T::KillEnemy, 5, T::PassLevel, 1},
    {T::HitBackFireball, 1, T::BreakFireballCube, 5, T::PassLevel, 2},
    {T::BreakWheelbarrows, 3, T::StepOnEnemy, 5, T::KillAllEnemiesInLevel, 1},
    {T::KillEnemiesWithBombs, 2, T::KillFirefly, 15, T::PassLevelNoCoins, 1},
    {T::NearMissDragonFire, 1, T::BreakFloor, 50, T::Pacifist, 1},
    {T::RunOverEnemy, 1, T::KillEnemy, 25, T::PassLevel, 4},
    {T::HitFallingWildPig, 1, T::StepOnEnemy, 15, T::ChickenPassLevel, 1},
    {T::ScarePidgeon, 5, T::HitBackThwomp, 1, T::KillWhileFalling, 15},
    {T::BreakSpikeFromAbove, 1, T::KillFromBelow, 5, T::PassLevel, 5},
    {T::MakeTwoCombo, 3, T::BreakFloor, 100, T::Pacifist, 2},
    {T::BreakCrabFromAbove, 1, T::KillEnemy, 50, T::PassLevel, 6},
    {T::DragonKillPigeon, 1, T::KillWhileFalling, 30, T::ChickenPassLevel, 2},
    {T::KillEnemyWithGiftBox, 1, T::HitBackFireball, 5, T::PassLevel, 7},
    {T::HitFallingWildPig, 3, T::HitBackThwomp, 5, T::PassLevel, 8},
    {T::KillEnemiesWithBombs, 20, T::KillAllEnemiesInLevel, 2, T::PassLevel, 9},
    {T::MakeThreeCombo, 3, T::KillEnemy, 100, T::ChickenPassLevel, 6},
    {T::RunOverEnemy, 5, T::StepOnEnemy, 40, T::Pacifist, 3},
    {T::PassLevelNoCoins, 5, T::BreakSpike, 50, T::PassLevel, 11},
    {T::KillAllEnemiesInLevel, 4, T::MakeThreeCombo, 5, T::EscapeTower, 1},
    {T::Pacifist, 4, T::HitBackFireball, 20, T::EscapeTowerWithChicken, 1},
};
}  // namespace

void MissionManager::OnCreate() {
  SceneSingleton<MissionManager>::OnCreate();
  BuildSets();
  // Started after BuildSets, since CheckLevelUpdate finds no current set in an empty list and
  // would return without raising the level.
  StartRoutine(LevelUpdateWhenRemoteReady());
}

// A set whose three completions were stored before the application closed rises here.
eng::Routine MissionManager::LevelUpdateWhenRemoteReady() {
  while (!FirebaseInit::HasInstance() || !FirebaseInit::Instance().ReadyToUse()) co_await eng::NextFrame{};
  CheckLevelUpdate();
}

void MissionManager::NotifyBreak(const WorldObject& wo, eng::Vec3 direction) {
  using W = WorldObjectType;
  switch (wo.WorldObjectType) {
    case W::Coin:
      UpdateProgress(MissionType::KillFirefly);
      break;
    case W::Floor:
    case W::CrackedFloor:
      UpdateProgress(MissionType::BreakFloor);
      break;
    case W::Spike:
      UpdateProgress(MissionType::BreakSpike);
      break;
    case W::Cart:
      UpdateProgress(MissionType::BreakWheelbarrows);
      break;
    case W::FireballCube:
      UpdateProgress(MissionType::BreakFireballCube);
      break;
    default:
      break;
  }
  // An exact comparison: only a blow straight down with length 1 counts as from above. A spike
  // broken that way counts twice, as BreakSpike and as BreakSpikeFromAbove.
  if (direction != eng::Vec3{0, -1, 0}) return;
  if (wo.WorldObjectType == W::Crab) UpdateProgress(MissionType::BreakCrabFromAbove);
  if (wo.WorldObjectType == W::Spike) UpdateProgress(MissionType::BreakSpikeFromAbove);
}

void MissionManager::BuildSets() {
  sets_.clear();
  for (const SetRow& r : Sets) AddMissionSet(r.t0, r.c0, r.t1, r.c1, r.t2, r.c2);
  MissionSet* current = CurrentMissionSet();
  if (!current) return;
  const std::array<bool, 3> completed = SaveGame::Instance().CompletedMissions();
  for (size_t i = 0; i < completed.size(); ++i) {
    if (!completed[i]) continue;
    MissionStatus& m = current->Missions[i];
    // The save tells only that the mission was completed, so its progress is put at the target.
    // ShownCompleted keeps UpdateProgress from announcing it again.
    m.Progress = m.Mission.Count;
    m.ShownCompleted = m.ShownCompletedOnSet = true;
  }
}

void MissionManager::AddMissionSet(MissionType type0, int count0, MissionType type1, int count1,
                                   MissionType type2, int count2) {
  MissionSet set;
  set.Missions[0].Mission = {type0, count0};
  set.Missions[1].Mission = {type1, count1};
  set.Missions[2].Mission = {type2, count2};
  sets_.push_back(set);
}

int MissionManager::Level() const {
  return SaveGame::Instance().MissionLevel();
}

MissionSet* MissionManager::SetAt(int level) {
  // Levels start at 1, and a level past the last row gives null. With the 20 rows above, level 20
  // still has a current set but no next one, and at level 21 counting stops.
  if (level < 1 || level > int(sets_.size())) return nullptr;
  return &sets_[size_t(level - 1)];
}

MissionSet* MissionManager::CurrentMissionSet() {
  return SetAt(Level());
}
MissionSet* MissionManager::NextMissionSet() {
  return SetAt(Level() + 1);
}

void MissionManager::Count(MissionType type) {
  if (HasInstance()) Instance().UpdateProgress(type);
}

void MissionManager::UpdateProgress(MissionType type) {
  MissionSet* set = CurrentMissionSet();
  SaveGame& save = SaveGame::Instance();
  if (type == MissionType::None || !set || !save.TutorialComplete()) return;
  // Raised before the counts change, so listeners still see the old progress, and raised even when
  // no mission in the set is of this kind.
  onProgress_.Raise(type);
  for (size_t i = 0; i < set->Missions.size(); ++i) {
    MissionStatus& m = set->Missions[i];
    if (m.Mission.Type != type) continue;
    ++m.Progress;
    // Equality makes this happen once: with a target of 5 the fifth event completes the mission,
    // and the sixth only takes progress to 6.
    if (m.ShownCompleted || m.Progress != m.Mission.Count) continue;
    // The three flags are stored together, so the other two are read back first. They are stored
    // before the event is raised, so a listener already finds the completion in the save.
    std::array<bool, 3> completed = save.CompletedMissions();
    completed[i] = true;
    save.SetCompletedMissions(completed);
    onCompleted_.Raise(m);
  }
}

void MissionManager::CheckLevelUpdate() {
  MissionSet* set = CurrentMissionSet();
  if (!set || !set->Completed()) return;
  SaveGame& save = SaveGame::Instance();
  save.SetMissionLevel(Level() + 1);
  // Without clearing these, the next BuildSets would apply the finished set's flags to the new set
  // and show its missions as complete.
  save.SetCompletedMissions({false, false, false});
  for (int i = 0; i < 3; ++i) save.SetMissionProgress(i, 0);
  // Level() is read again here, after the change, so the new level is the one reported.
  if (AchievementManager::HasInstance()) AchievementManager::Instance().NotifyMissionLevel(Level());
}

void MissionManager::Describe(eng::TypeBuilder<MissionManager>& t) {
  t.Name("MissionManager").Base<SceneSingleton<MissionManager>>();
}

}  // namespace quarn
