#include "game/mechanics/PowerUpCube.hpp"

#include "engine/base/Log.hpp"
#include "game/mechanics/Breakable.hpp"
#include "game/mechanics/Digger.hpp"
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
  if (kind == "BombX1")
    name = SaveGame::Instance().GetPowerUpCount("BombX1") >= kBombsForTriple ? "BombX3" : "BombX1";
  DiggerGameLink* link = MechanicsLinks::GameLink();
  Item = link && link->HasItem(name) ? name : std::string();
  if (Item.empty()) eng::Log::Warning("PowerUpCube: no item " + name, this);
  if (eng::SceneObject* counter = Counter.Get())
    if (eng::SceneObject* badge = counter->Parent()) badge->SetActive(false);
  RewardIcon::Show(link, Item, IconParent.Get(), IconScale);
}

void PowerUpCube::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject*) {
  Digger* digger = MechanicsLinks::AsDigger(hitter);
  if (Item.empty() || !digger) return;
  DiggerGameLink& link = digger->GameLink();
  SaveGame::Instance().DecreasePowerUpCount(PowerUp, itemCount_);
  if (!link.ActivateItem(Item, *digger)) eng::Log::Warning("PowerUpCube: could not activate " + Item, this);
  if (!link.ShopMode()) link.ShowItemGet(Item);
  if (quarn::Breakable* b = Breakable.Get()) b->Break(direction, hitter);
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
