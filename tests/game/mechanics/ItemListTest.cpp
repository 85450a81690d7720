#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.hpp"
#include "game/mechanics/BombDef.hpp"
#include "game/mechanics/HeavyBootsDef.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/mechanics/PowerUpKind.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

// The game's item list as the main scene gives it: every power-up kind, the chicken and the wheel, each
// under its bound name, with its class and price.
TEST(ItemListTest, TheGameKnowsEveryPowerUpTheChickenAndTheWheel) {
  eng::TestLog log;
  MainGame g(1);
  ASSERT_GT(g.RunUntil([&] { return Game::HasInstance(); }, 10), 0);
  Game& game = g.game();
  std::set<std::string> names;
  for (auto& ref : game.Items) {
    ASSERT_NE(ref.Get(), nullptr);
    names.insert(ref->Owner().Name());
  }
  EXPECT_EQ(names.size(), 10u);
  for (int i = 0; i < PowerUpKindCount; ++i) {
    auto kind = static_cast<PowerUpKind>(i);
    ItemDef* item = game.GetItem(ToString(kind));
    ASSERT_NE(item, nullptr) << ToString(kind);
    EXPECT_TRUE(item->StoreItem());
    // Triple bombs count as single bombs in the stock.
    EXPECT_EQ(item->Kind(), kind == PowerUpKind::BombX3 ? PowerUpKind::BombX1 : kind);
  }
  auto* three = dynamic_cast<BombDef*>(game.GetItem("BombX3"));
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->Count, 3);
  EXPECT_EQ(three->Cost, 150);
  EXPECT_NE(dynamic_cast<HeavyBootsDef*>(game.GetItem("HammerFall")), nullptr);
  ASSERT_NE(game.GetItem("Chicken"), nullptr);
  ASSERT_NE(game.GetItem("Fortune"), nullptr);
  EXPECT_FALSE(game.GetItem("Fortune")->StoreItem());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace quarn::test
