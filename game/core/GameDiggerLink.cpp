#include "game/core/GameDiggerLink.hpp"

#include "game/core/Game.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/progression/MissionManager.hpp"

namespace quarn {

void GameDiggerLink::MakeNoise(eng::Vec3 position) {
  game_.MakeNoise(Noise(position));
}

bool GameDiggerLink::ActivateItem(const std::string& name, quarn::Digger& digger) {
  ItemDef* item = game_.GetItem(name);
  if (!item) return false;
  item->Activate(digger);
  return true;
}

void GameDiggerLink::UpdateMissionProgress(Mission mission) {
  if (!MissionManager::HasInstance()) return;
  MissionManager::Instance().UpdateProgress(
      mission == Mission::KillFromBelow ? MissionType::KillFromBelow : MissionType::KillWhileFalling);
}

}  // namespace quarn
