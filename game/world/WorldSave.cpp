/*
 * Forwards the level in play to the SaveGame singleton; only the repair also calls Save on it.
 */
#include "game/world/WorldSave.hpp"

#include "game/progression/SaveGame.hpp"

namespace quarn {

int WorldSaveLevel() {
  return SaveGame::Instance().WorldLevel();
}
void SetWorldSaveLevel(int level) {
  SaveGame::Instance().SetWorldLevel(level);
}
void RepairWorldSaveLevel() {
  SaveGame& save = SaveGame::Instance();
  save.SetWorldLevel(1);
  save.Save(false);
}

}  // namespace quarn
