/*
 * Offers one stored power-up as a breakable cube. Setup chooses the item and its icon, and has to
 * run before a hit can do anything; OnHit spends the stored power-up, activates the item and
 * reports it.
 */
#include "game/mechanics/PowerUpCube.hpp"

#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/mechanics/MechanicsLinks.hpp"
#include "game/mechanics/RewardIcon.hpp"
#include "game/progression/SaveGame.hpp"

namespace quarn {

namespace {
constexpr int kBombsForTriple = 3;
}

void PowerUpCube::Setup(const std::string& kind) {
  PowerUp = kind;
  itemCount_ = 1;
  std::string name = kind;
  // With 3 or more single bombs saved the cube offers BombX3, with 2 it offers BombX1. PowerUp
  // stays "BombX1" either way, so that is the count OnHit lowers.
  if (kind == "BombX1")
    name = SaveGame::Instance().GetPowerUpCount("BombX1") >= kBombsForTriple ? "BombX3" : "BombX1";
  DiggerGameLink* link = MechanicsLinks::GameLink();
  Item = link ? link->GetItem(name) : nullptr;
  if (eng::SceneObject* counter = Counter.Get())
    if (eng::SceneObject* badge = counter->Parent()) badge->SetActive(false);
  RewardIcon::Show(Item.Get(), IconParent.Get(), IconScale);
}

void PowerUpCube::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject*) {
  Digger* digger = MechanicsLinks::AsDigger(hitter);
  ItemDef* item = Item.Get();
  // Checked before the save is touched, so a cube without an item or a hit by something else costs
  // nothing.
  if (!item || !digger) return;
  DiggerGameLink& link = digger->GameLink();
  SaveGame::Instance().DecreasePowerUpCount(PowerUp, itemCount_);
  item->Activate(*digger);
  if (!link.ShopMode()) link.ShowItemGet(item->Name());
  if (quarn::Breakable* b = Breakable.Get()) b->Break(direction, hitter);
  // Comes after the count was lowered, so the counters can show the new number.
  link.RefreshPowerUpCounters();
  link.RegisterActivatePowerupEvent(PowerUp);
}

void PowerUpCube::Describe(eng::TypeBuilder<PowerUpCube>& t) {
  t.Name("PowerUpCube").Base<WorldObject>();
  t.Field("IconParent", &PowerUpCube::IconParent);
  t.Field("Counter", &PowerUpCube::Counter);
  t.Field("IconScale", &PowerUpCube::IconScale);
  t.Runtime("Item", &PowerUpCube::Item);
  t.Runtime("PowerUp", &PowerUpCube::PowerUp);
  t.Runtime("itemCount", &PowerUpCube::itemCount_);
}

}  // namespace quarn
