/*
 * Runs the daily gift from two values in the save: the next gift date and the flag that a gift is
 * waiting. Refresh compares the date with the wall clock, moves it on when it has passed and calls
 * Place, which puts the block into a fresh run and sets the flag. While the flag stays set, later
 * Refresh calls try the placing again. Schedule and Place both write the save and then renew the
 * local notifications, so reminders follow the stored state.
 */
#include "game/progression/GiftManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/platform/WallClock.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameVars.hpp"
#include "game/mechanics/GiftCube.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/progression/LocalNotifications.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

namespace {
void ReScheduleNotifications() {
  if (LocalNotifications::HasInstance()) LocalNotifications::Instance().ReScheduleAll();
}

// Keeps the order of the game's item list, which matters because Choose picks by index. Without a
// game the list is empty, and Choose then falls back to its default.
std::vector<Gift> GiftsOf(bool chicken) {
  std::vector<Gift> gifts;
  if (!Game::HasInstance()) return gifts;
  for (const auto& ref : Game::Instance().Items) {
    const ItemDef* item = ref.Get();
    if (!item) continue;
    const std::string& name = item->Owner().Name();
    const bool isChicken = name == "Chicken";
    if (chicken ? isChicken : !(isChicken || name == "BombX1" || name == "Fortune" || name == "Pack"))
      gifts.emplace_back(name);
  }
  return gifts;
}
}  // namespace

eng::DateTime GiftManager::Now() const {
  return Owner().GetEngine().WallClock().Now();
}

// DateTime::Max marks a schedule that was never started. Refresh leaves it alone: it is exempt
// from the implausible-date check and never lies before now.
bool GiftManager::NeverScheduled() const {
  return SaveGame::Instance().NextGiftTime() == eng::DateTime::Max();
}

void GiftManager::Schedule(eng::TimeSpan span) {
  SaveGame& save = SaveGame::Instance();
  save.SetNextGiftTime(Now() + span);
  save.Save(false);
  ReScheduleNotifications();
}

void GiftManager::Refresh() {
  SaveGame& save = SaveGame::Instance();
  const eng::DateTime now = Now();
  // A date far ahead means the clock was moved back, or the value is otherwise implausible.
  if (!NeverScheduled() &&
      save.NextGiftTime() > now + GameVars::TimeBetweenGifts + GameVars::TimeBetweenGifts)
    Schedule(GameVars::TimeBetweenGifts);
  // The new date counts from now, not from the missed date. With an interval of 24 hours, a player
  // returning three days late gets one gift, and the next is due 24 hours after this call.
  if (save.NextGiftTime() < now) {
    Schedule(GameVars::TimeBetweenGifts);
    Place();
  } else if (save.PlaceGift()) {
    Place();
  }
}

// The arithmetic is unsigned, so overflow wraps in a defined way, and reading the bytes as
// unsigned char gives non-ASCII ids the same hash on every compiler.
uint32_t GiftManager::UserHash(std::string_view userId) {
  uint32_t h = 2166136261u;
  for (unsigned char c : userId) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

std::vector<Gift> GiftManager::ChickenArray() const {
  return GiftsOf(true);
}

std::vector<Gift> GiftManager::ItemArray() const {
  return GiftsOf(false);
}

Gift GiftManager::Choose(eng::DateTime when) const {
  eng::Random& random = Owner().GetEngine().SharedRandom();
  // The shared generator is reseeded below, so its state is put back before returning. The draws
  // must keep their order, first the group and then the index, or the same day would yield another
  // gift.
  const eng::Random::State saved = random.GetState();
  const uint32_t seed = UserHash(SaveGame::Instance().UserId()) + static_cast<uint32_t>(when.DayOfYear());
  random.Seed(static_cast<int32_t>(seed));
  const float r = random.Value();
  // Only the character chance is halved. With chances of 0.2 and 0.3 the limit is 0.4, so a draw
  // of 0.35 selects the chicken group and 0.45 the items.
  std::vector<Gift> candidates =
      r <= GameVars::CharacterGiftChance * 0.5f + GameVars::ChickenGiftChance ? ChickenArray() : ItemArray();
  Gift gift("Chicken");
  if (!candidates.empty()) {
    gift = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  } else {
    eng::Log::Error("No gift available to give, this should not happen, using Chicken as default", this);
  }
  random.SetState(saved);
  return gift;
}

ItemDef* GiftManager::GetGiftItemDef() const {
  return Game::HasInstance() ? Game::Instance().GetItem(Choose(Now()).Name) : nullptr;
}

void GiftManager::Place() {
  SaveGame& save = SaveGame::Instance();
  const bool fresh = Game::HasInstance() && !Game::Instance().Started && save.WorldLevel() == 1;
  if (fresh && World::HasInstance() && World::Instance().Ready) {
    World& world = World::Instance();
    const Coord c = world.NormalizeCoord({0, 5, 3});
    TileMap* section = world.GetSection(0);
    WorldObject* tile = world.GetTile(c);
    // A block that already holds today's gift stays, and so does any other object on the tile; in
    // both cases nothing is created below.
    if (auto* old = dynamic_cast<GiftCube*>(tile);
        old && (old->Gift.empty() || old->Gift != Choose(Now()).Name)) {
      // A gift block left from an earlier day gives way to today's.
      old->RemoveCoord();
      Owner().GetEngine().Destroy(old->Owner());
      tile = nullptr;
    }
    if (section && !tile) {
      if (WorldObject* gift = section->InstantiateFromTemplate(GiftTemplate, c)) gift->Initialize();
    }
  }
  // Set even when no block could be placed, so that the next Refresh tries again.
  save.SetPlaceGift(true);
  save.Save(false);
  ReScheduleNotifications();
}

void GiftManager::Describe(eng::TypeBuilder<GiftManager>& t) {
  t.Name("GiftManager").Base<SceneSingleton<GiftManager>>();
}

}  // namespace quarn
