#pragma once
#include <cstdint>
#include <string_view>

namespace quarn {

// Mission kinds; the value names are also text-key stems and icon names.
enum class MissionType : int32_t {
  None = 0,
  // Values follow from position, 1 here up to 32 for the last, so inserting a kind in the middle
  // renumbers those after it.
  Pacifist,
  KillEnemy,
  StepOnEnemy,
  HitBackFireball,
  NearMissDragonFire,
  HitFallingWildPig,
  RunOverEnemy,
  LetThemDoTheWork,
  KillEnemyWithSpike,
  KillEnemyWithFireball,
  ChickenPassLevel,
  PassLevel,
  ScarePidgeon,
  HitBackThwomp,
  BreakFloor,
  BreakFireballCube,
  KillFromBelow,
  BreakSpikeFromAbove,
  BreakCrabFromAbove,
  KillWhileFalling,
  KillAllEnemiesInLevel,
  DragonKillPigeon,
  PassLevelNoCoins,
  MakeTwoCombo,
  MakeThreeCombo,
  EscapeTower,
  EscapeTowerWithChicken,
  BreakSpike,
  KillEnemyWithGiftBox,
  KillFirefly,
  BreakWheelbarrows,
  KillEnemiesWithBombs,
};

// The value's name ("BreakFloor"); empty for a value outside the list.
std::string_view MissionTypeName(MissionType type);

}  // namespace quarn
