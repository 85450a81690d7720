/*
 * Finds a mission kind's name by using its numeric value as an index into a fixed table. Nothing
 * but position ties a name to its kind, so the table has to follow the order of the enum in the
 * header.
 */
#include "game/progression/MissionType.hpp"

#include <array>

namespace quarn {

std::string_view MissionTypeName(MissionType type) {
  // One entry for each value from None at 0 to KillEnemiesWithBombs at 32. A new kind needs its
  // name at the same position and the size raised by one; raising the size without adding a name
  // leaves an empty last entry. The spellings match the enumerators, "ScarePidgeon" included, and
  // must stay that way because they are also used as keys.
  static constexpr std::array<std::string_view, 33> Names{"None",
                                                          "Pacifist",
                                                          "KillEnemy",
                                                          "StepOnEnemy",
                                                          "HitBackFireball",
                                                          "NearMissDragonFire",
                                                          "HitFallingWildPig",
                                                          "RunOverEnemy",
                                                          "LetThemDoTheWork",
                                                          "KillEnemyWithSpike",
                                                          "KillEnemyWithFireball",
                                                          "ChickenPassLevel",
                                                          "PassLevel",
                                                          "ScarePidgeon",
                                                          "HitBackThwomp",
                                                          "BreakFloor",
                                                          "BreakFireballCube",
                                                          "KillFromBelow",
                                                          "BreakSpikeFromAbove",
                                                          "BreakCrabFromAbove",
                                                          "KillWhileFalling",
                                                          "KillAllEnemiesInLevel",
                                                          "DragonKillPigeon",
                                                          "PassLevelNoCoins",
                                                          "MakeTwoCombo",
                                                          "MakeThreeCombo",
                                                          "EscapeTower",
                                                          "EscapeTowerWithChicken",
                                                          "BreakSpike",
                                                          "KillEnemyWithGiftBox",
                                                          "KillFirefly",
                                                          "BreakWheelbarrows",
                                                          "KillEnemiesWithBombs"};
  // BreakFloor is 15 and gives Names[15]. A negative value wraps to a huge index when made
  // unsigned, so the single upper bound below catches values on both sides of the list.
  const auto i = size_t(type);
  return i < Names.size() ? Names[i] : std::string_view();
}

}  // namespace quarn
