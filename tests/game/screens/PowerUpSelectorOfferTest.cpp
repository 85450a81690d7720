#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/services/RemoteConfigFile.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/mechanics/PowerUpKind.hpp"
#include "game/progression/GiftManager.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "tests/game/core/MainGame.hpp"
#include "tests/game/screens/ShopTestKit.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace quarn::test {
namespace {

// The power-ups the player bought are offered in selector sections at the foot of the first level: one
// section per two kinds owned (BombX3 only ever counts as three single bombs), none with the shop off.
// Today's gift is left out of the selectors; the player and the day are fixed so it is none of these.
TEST(PowerUpSelectorOffer, SelectorSectionsFollowTheStockWhileTheShopIsOn) {
  struct Case {
    bool shop;
    std::map<std::string, int> stock;
    int selectors;
  };
  const Case cases[] = {
      {true, {{"HardBoots", 1}, {"Armor", 2}, {"CoinMagnet", 1}}, 2},
      {true, {{"BombX3", 1}}, 1},  // three BombX1
      {true, {}, 0},
      {false, {{"HardBoots", 1}, {"Armor", 2}, {"CoinMagnet", 1}}, 0},
  };
  for (const Case& c : cases) {
    SaveTempDir dir;
    if (!c.shop) SaveTempDir::WriteFile(dir / eng::RemoteConfigFile::FileName, R"({"shop_enabled": false})");
    MainGame g(
        1,
        [&](SaveGame& s) {
          MainGame::FixPlayer(s);
          s.SetTutorialComplete(true);
          for (const auto& [kind, count] : c.stock) s.IncreasePowerUpCount(kind, count);
        },
        MainGame::FixedDay, dir.Path().string());
    ASSERT_GT(g.RunUntil([&] { return Game::HasInstance() && g.game().Ready(); }, 1500), 0);
    if (const ItemDef* gift = GiftManager::Instance().GetGiftItemDef()) {
      for (const auto& [kind, count] : c.stock) ASSERT_NE(ToString(gift->Kind()), kind);
    }
    g.RunUntil([&] { return SelectorSections() >= c.selectors; }, 3000);
    g.input.Frames(30);
    EXPECT_EQ(SelectorSections(), c.selectors) << "shop " << c.shop << ", kinds " << c.stock.size();
  }
}

}  // namespace
}  // namespace quarn::test
