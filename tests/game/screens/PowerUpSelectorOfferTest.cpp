#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/services/RemoteConfigFile.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "tests/game/core/MainGame.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace quarn::test {
namespace {

int SelectorSections() {
  int n = 0;
  for (const auto& s : World::Instance().Sections)
    if (const TileMap* map = s.Get(); map && map->Owner().Name().find("PowerUpSelector") != std::string::npos)
      ++n;
  return n;
}

// The power-ups the player bought are offered in selector sections at the foot of the first level: one
// section per two kinds owned (BombX3 only ever counts as three single bombs), none with the shop off.
// Off until it is made deterministic: with three kinds owned it sometimes sees one selector section
// instead of two, even run alone (the sections stream in paced by real time).
TEST(PowerUpSelectorOffer, DISABLED_SelectorSectionsFollowTheStockWhileTheShopIsOn) {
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
          s.SetTutorialComplete(true);
          for (const auto& [kind, count] : c.stock) s.IncreasePowerUpCount(kind, count);
        },
        nullptr, dir.Path().string());
    ASSERT_GT(g.RunUntil([&] { return Game::HasInstance() && g.game().Ready(); }, 1500), 0);
    // Sections stream in over a few frames, paced by real time.
    g.RunUntil([&] { return SelectorSections() >= c.selectors; }, 3000);
    g.input.Frames(30);
    EXPECT_EQ(SelectorSections(), c.selectors) << "shop " << c.shop << ", kinds " << c.stock.size();
  }
}

}  // namespace
}  // namespace quarn::test
