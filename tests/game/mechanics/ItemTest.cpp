/*
 * Checks what items do once activated on the heroine, when another copy counts as redundant, and
 * how power-up kinds map to names. Items are built directly on bare engine objects and read back
 * through her fields or through the counters of the arena's link. Power-ups that switch an effect
 * on share one parameterized test; bombs, the chicken and the wheel work differently and have
 * tests of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "game/mechanics/ArmorDef.hpp"
#include "game/mechanics/BombDef.hpp"
#include "game/mechanics/ChickenDef.hpp"
#include "game/mechanics/CoinMagnet.hpp"
#include "game/mechanics/CoinMagnetDef.hpp"
#include "game/mechanics/FireWeaponDef.hpp"
#include "game/mechanics/FortuneDef.hpp"
#include "game/mechanics/HardBootsDef.hpp"
#include "game/mechanics/HeavyBootsDef.hpp"
#include "game/mechanics/ParachuteDef.hpp"
#include "game/mechanics/PowerUpKind.hpp"
#include "tests/game/enemies/EnemyArena.hpp"

namespace quarn {
namespace {

using test::EnemyArena;

const std::vector<std::string> kFloor = {"#..@..#", "#XXXXX#"};

template <class T>
T& MakeItem(EnemyArena& a, const char* name) {
  return a.s->engine.CreateObject(name).Add<T>();
}

// Holds functions and not finished items because the cases are listed before an arena exists; each
// test run makes its item in its own fresh arena.
struct PowerUpCase {
  const char* name;
  std::function<ItemDef&(EnemyArena&)> make;
  PowerUpKind kind;
  std::function<bool(Digger&)> flag;  // the effect on her, read directly
};

class PowerUpActivationTest : public testing::TestWithParam<PowerUpCase> {};

TEST_P(PowerUpActivationTest, ActivateSwitchesItsEffectOnAndIsActiveReadsIt) {
  const PowerUpCase& c = GetParam();
  EnemyArena a(kFloor);
  Digger& d = a.Heroine();
  ItemDef& item = c.make(a);
  EXPECT_EQ(item.Kind(), c.kind);
  EXPECT_EQ(ToString(item.Kind()), std::string(c.name));
  EXPECT_FALSE(item.IsActive(d));
  EXPECT_FALSE(c.flag(d));
  // An empty list leaves her own state as the sole possible cause of redundancy, both here and
  // after activation.
  EXPECT_FALSE(item.Redundant({}, &d));
  item.Activate(d);
  EXPECT_TRUE(item.IsActive(d));
  EXPECT_TRUE(c.flag(d));
  EXPECT_TRUE(item.Redundant({}, &d)) << "already active on her";
  item.Activate(d);  // twice changes nothing more
  EXPECT_TRUE(item.IsActive(d));
}

INSTANTIATE_TEST_SUITE_P(
    Items, PowerUpActivationTest,
    testing::Values(
        PowerUpCase{"Parachute",
                    [](EnemyArena& a) -> ItemDef& { return MakeItem<ParachuteDef>(a, "Parachute"); },
                    PowerUpKind::Parachute, [](Digger& d) { return d.GetWalker()->AirControl; }},
        PowerUpCase{"HardBoots",
                    [](EnemyArena& a) -> ItemDef& { return MakeItem<HardBootsDef>(a, "HardBoots"); },
                    PowerUpKind::HardBoots, [](Digger& d) { return d.HardBoots; }},
        PowerUpCase{"HammerFall",
                    [](EnemyArena& a) -> ItemDef& { return MakeItem<HeavyBootsDef>(a, "HammerFall"); },
                    PowerUpKind::HammerFall, [](Digger& d) { return d.HitSidesWhenLanding; }},
        PowerUpCase{"CoinMagnet",
                    [](EnemyArena& a) -> ItemDef& { return MakeItem<CoinMagnetDef>(a, "CoinMagnet"); },
                    PowerUpKind::CoinMagnet,
                    [](Digger& d) {
                      // Compares type names over her components, so exactly one magnet must be on
                      // her and her field must refer to that same one.
                      int n = 0;
                      for (auto& c : d.Owner().Components()) n += c->Type().name == "CoinMagnet";
                      return n == 1 && d.CoinMagnet.Get() == d.Owner().Get<CoinMagnet>();
                    }},
        PowerUpCase{"FireWeapon",
                    [](EnemyArena& a) -> ItemDef& { return MakeItem<FireWeaponDef>(a, "FireWeapon"); },
                    PowerUpKind::FireWeapon, [](Digger& d) { return d.HitDistance == 1; }},
        PowerUpCase{"Armor", [](EnemyArena& a) -> ItemDef& { return MakeItem<ArmorDef>(a, "Armor"); },
                    PowerUpKind::Armor, [](Digger& d) { return d.Armor; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemTest, BombItemsAddTheirCountAndAreNeverActive) {
  EnemyArena a(kFloor);
  Digger& d = a.Heroine();
  BombDef& three = MakeItem<BombDef>(a, "BombX3");
  three.Count = 3;
  three.Cost = 150;
  // Bombs stack where effects do not: two activations with a count of 3 give 6, and a further one
  // would still not be redundant.
  three.Activate(d);
  three.Activate(d);
  EXPECT_EQ(d.Bombs, 6);
  EXPECT_FALSE(three.IsActive(d));
  EXPECT_FALSE(three.Redundant({}, &d));
  EXPECT_EQ(three.Kind(), PowerUpKind::BombX1);
}

TEST(ItemTest, RedundancyComparesClassCostAndBombCount) {
  EnemyArena a(kFloor);
  BombDef& one = MakeItem<BombDef>(a, "BombX1");
  one.Cost = 60;
  BombDef& three = MakeItem<BombDef>(a, "BombX3");
  three.Count = 3;
  three.Cost = 60;
  BombDef& otherOne = MakeItem<BombDef>(a, "BombX1");
  otherOne.Cost = 60;
  ArmorDef& armor = MakeItem<ArmorDef>(a, "Armor");
  armor.Cost = 60;
  // The prices are equal on purpose, so three fails to match on its count and armor on its class
  // alone. Passing null for the heroine keeps the already-active rule out of play.
  EXPECT_FALSE(one.Redundant({&three, &armor}, nullptr)) << "different counts, different classes";
  EXPECT_TRUE(one.Redundant({&three, &otherOne}, nullptr));
  otherOne.Cost = 61;
  EXPECT_FALSE(one.Redundant({&otherOne}, nullptr));
}

TEST(ItemTest, ChickenAndFortuneGoThroughTheGameController) {
  EnemyArena a(kFloor);
  Digger& d = a.Heroine();
  ChickenDef& chicken = MakeItem<ChickenDef>(a, "Chicken");
  FortuneDef& fortune = MakeItem<FortuneDef>(a, "Fortune");
  chicken.Activate(d);
  fortune.Activate(d);
  // Both items act through the link, so its counters and not her fields show that they ran.
  EXPECT_EQ(a.link.chickens, 1);
  EXPECT_EQ(a.link.wheels, 1);
  EXPECT_FALSE(chicken.IsActive(d)) << "no live chicken in this tower";
  EXPECT_EQ(chicken.Kind(), PowerUpKind::None);
  EXPECT_FALSE(fortune.StoreItem());
}

TEST(ItemTest, PowerUpKindNamesAreTheSaveKeys) {
  // The bound is inclusive: the value one past the last real kind must survive the trip to a name
  // and back too.
  for (int i = 0; i <= PowerUpKindCount; ++i) {
    auto kind = static_cast<PowerUpKind>(i);
    EXPECT_EQ(PowerUpKindFromName(ToString(kind)), kind);
  }
  // The round trip alone would still pass after a rename, so one spelling is pinned; a name that
  // is no power-up gives None.
  EXPECT_STREQ(ToString(PowerUpKind::BombX3), "BombX3");
  EXPECT_EQ(PowerUpKindFromName("Chicken"), PowerUpKind::None);
}

}  // namespace
}  // namespace quarn
