/*
 * Decides when a gift is due and puts its block into the world. Refresh drives the flow: it
 * corrects the stored date, and when that date has passed it schedules the next gift before
 * placing this one. The date and the waiting flag live in SaveGame, so both outlast this object.
 */
#include "game/progression/GiftManager.hpp"

#include "engine/platform/WallClock.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameVars.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

bool GiftManager::NeverScheduled() const {
  // The maximum date marks a schedule that was never set; Refresh exempts it from the far-ahead
  // correction, and it never counts as due.
  return SaveGame::Instance().NextGiftTime() == eng::DateTime::Max();
}

void GiftManager::Schedule(eng::TimeSpan span) {
  SaveGame& save = SaveGame::Instance();
  save.SetNextGiftTime(Owner().GetEngine().WallClock().Now() + span);
  save.Save(false);
}

void GiftManager::Refresh() {
  SaveGame& save = SaveGame::Instance();
  const eng::DateTime now = Owner().GetEngine().WallClock().Now();
  // A date far ahead means the clock was moved back, or the value is otherwise implausible.
  if (!NeverScheduled() &&
      save.NextGiftTime() > now + GameVars::TimeBetweenGifts + GameVars::TimeBetweenGifts)
    Schedule(GameVars::TimeBetweenGifts);
  if (save.NextGiftTime() < now) {
    Schedule(GameVars::TimeBetweenGifts);
    Place();
  } else if (save.PlaceGift()) {
    Place();
  }
}

void GiftManager::Place() {
  SaveGame& save = SaveGame::Instance();
  const bool fresh = Game::HasInstance() && !Game::Instance().Started && save.WorldLevel() == 1;
  if (fresh && World::HasInstance() && World::Instance().Ready) {
    World& world = World::Instance();
    const Coord c = world.NormalizeCoord({0, 5, 3});
    TileMap* section = world.GetSection(0);
    // An occupied cell gets no gift.
    if (section && !world.GetTile(c)) {
      if (WorldObject* gift = section->InstantiateFromTemplate(GiftTemplate, c)) gift->Initialize();
    }
  }
  // Set even when no block could be placed, so the gift stays waiting and a later Refresh tries
  // again.
  save.SetPlaceGift(true);
  save.Save(false);
}

void GiftManager::Describe(eng::TypeBuilder<GiftManager>& t) {
  t.Name("GiftManager").Base<SceneSingleton<GiftManager>>();
}

}  // namespace quarn
