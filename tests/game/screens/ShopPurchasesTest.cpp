/*
 * Checks the selling rules behind the shop by calling ShopPurchases directly, without touching a
 * screen. The first two tests set up a store fixture over an empty folder for every case, set the
 * balance, buy, and compare the callbacks, the save and the store's state. Purchases with scales
 * are settled within the call, while one with real money is answered only as frames run. The last
 * test buys inside a running game and restarts it to see the power-up turn up in the tower.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/services/RemoteConfigFile.hpp"
#include "engine/services/StoreSandbox.hpp"
#include "game/mechanics/ItemDef.hpp"
#include "game/mechanics/PowerUpKind.hpp"
#include "game/progression/GiftManager.hpp"
#include "game/screens/ShopPurchases.hpp"
#include "game/services/Purchaser.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "tests/game/core/MainGame.hpp"
#include "tests/game/screens/ShopTestKit.hpp"
#include "tests/game/services/StoreFixture.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace quarn::test {
namespace {

TEST(ShopPurchases, ScalesBuyAPowerUpOrThePackOnlyWhenTheBalanceCovers) {
  struct Case {
    int balance;
    bool pack;
    PowerUpKind kind;
    bool sold;
    int after;
    // Counts expected in the save by power-up name. Only the names listed are compared, so an
    // empty map checks no stock at all.
    std::map<std::string, int> stock;
  };
  // The balance may be spent down to nothing: 10 scales buy HardBoots and leave 0, while 9 buy
  // nothing and stay 9. BombX3 is stored as three BombX1, with none under its own name. The pack
  // costs 50, so 60 leaves 10 and 49 is refused. The kind None is refused even with scales to
  // spare.
  const Case cases[] = {
      {10, false, PowerUpKind::HardBoots, true, 0, {{"HardBoots", 1}}},
      {9, false, PowerUpKind::HardBoots, false, 9, {{"HardBoots", 0}}},
      {5, false, PowerUpKind::BombX3, true, 0, {{"BombX1", 3}, {"BombX3", 0}}},
      {2, false, PowerUpKind::BombX1, true, 0, {{"BombX1", 1}}},
      {7, false, PowerUpKind::None, false, 7, {}},
      {60,
       true,
       PowerUpKind::None,
       true,
       10,
       {{"BombX1", 6},
        {"Parachute", 2},
        {"HardBoots", 2},
        {"HammerFall", 2},
        {"CoinMagnet", 2},
        {"FireWeapon", 2},
        {"Armor", 2}}},
      {49, true, PowerUpKind::None, false, 49, {{"Armor", 0}}},
  };
  for (const Case& c : cases) {
    SaveTempDir dir;
    StoreFixture shop(dir.Path());
    SaveGame& save = SaveGame::Instance();
    save.SetHardCurrency(c.balance);
    ShopPurchases sales(save, shop.store());
    std::string got;
    int sold = 0;
    sales.ItemGot = [&](const std::string& item, int count) { got = item + " x" + std::to_string(count); };
    // A sale for scales reports no real money but a change of stock; the premium pack below
    // reports the reverse. Counting the calls also shows that a refused purchase reports nothing.
    sales.Sold = [&](bool realMoney, bool stock) {
      EXPECT_FALSE(realMoney);
      EXPECT_TRUE(stock);
      ++sold;
    };
    const bool ok = c.pack ? sales.BuyPowerUpPack() : sales.BuyPowerUp(c.kind);
    const std::string what = c.pack ? "pack" : ToString(c.kind);
    EXPECT_EQ(ok, c.sold) << what << " with " << c.balance;
    EXPECT_EQ(sold, c.sold ? 1 : 0) << what;
    // The callback names the item bought, not what goes into the stock: BombX3 is reported once as
    // one item although three BombX1 are added.
    EXPECT_EQ(got, !c.sold ? "" : c.pack ? "Pack x1" : what + " x1");
    EXPECT_EQ(save.HardCurrency(), c.after) << what;
    for (const auto& [kind, count] : c.stock)
      EXPECT_EQ(save.GetPowerUpCount(kind), count) << what << " " << kind;
    // Spending scales must not mark the player as a buyer, which is kept for completed store
    // purchases.
    EXPECT_FALSE(shop.store().HasBoughtInShop());
  }
}

// A premium pack through the simulated store: only a completed purchase adds the scales and marks the
// player as a buyer; a failure leaves the store-error view up, a cancel closes the processing view.
TEST(ShopPurchases, APremiumPackGrantsItsScalesOnlyWhenTheStoreCompletes) {
  struct Case {
    eng::StoreSandbox::Outcome outcome;
    const char* answer;
    int balance;
    Purchaser::Processing view;
  };
  // The balance starts at 5, so the pack of 20 ends at 25 when the store completes and stays at 5
  // otherwise.
  const Case cases[] = {
      {eng::StoreSandbox::Outcome::Succeed, "success", 25, Purchaser::Processing::Hidden},
      {eng::StoreSandbox::Outcome::Fail, "failure", 5, Purchaser::Processing::Error},
      {eng::StoreSandbox::Outcome::Cancel, "cancel", 5, Purchaser::Processing::Hidden},
  };
  for (const Case& c : cases) {
    SaveTempDir dir;
    StoreFixture shop(dir.Path());
    SaveGame::Instance().SetHardCurrency(5);
    shop.sandbox().SetForcedOutcome(c.outcome);
    ShopPurchases sales(SaveGame::Instance(), shop.store());
    // The callbacks append instead of assigning, so a second answer to the same purchase would
    // make the text longer and fail the comparison.
    std::string answer;
    int sold = 0;
    sales.Sold = [&](bool realMoney, bool stock) {
      EXPECT_TRUE(realMoney);
      EXPECT_FALSE(stock);
      ++sold;
    };
    sales.BuyProduct(
        "quarn.hardcurrencypack20", false, [&] { answer += "success"; }, [&] { answer += "failure"; },
        [&] { answer += "cancel"; });
    // Checked before any frame runs: the purchase must be waiting as soon as BuyProduct returns,
    // and the 120 frames after it bring the forced outcome.
    EXPECT_EQ(shop.store().ProcessingState(), Purchaser::Processing::Waiting);
    shop.engine.RunFrames(120);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(sold, c.outcome == eng::StoreSandbox::Outcome::Succeed ? 1 : 0);
    EXPECT_EQ(SaveGame::Instance().HardCurrency(), c.balance) << c.answer;
    EXPECT_EQ(shop.store().ProcessingState(), c.view) << c.answer;
    EXPECT_EQ(shop.store().HasBoughtInShop(), c.outcome == eng::StoreSandbox::Outcome::Succeed);
  }
}

// Bought between runs, a power-up is offered in the rebuilt tower of the next run.
TEST(ShopPurchases, APowerUpBoughtForScalesIsOfferedInTheNextRun) {
  SaveTempDir dir;
  MainGame g(
      1,
      [](SaveGame& s) {
        MainGame::FixPlayer(s);
        s.SetTutorialComplete(true);
        // Exactly the price of Armor, which is why the balance is 0 at the end.
        s.SetHardCurrency(10);
      },
      MainGame::FixedDay, dir.Path().string());
  ASSERT_GT(g.RunUntil([&] { return Game::HasInstance() && g.game().Ready(); }, 1500), 0);
  // Today's gift block hands out its kind already, so no selector offers it.
  if (const ItemDef* gift = GiftManager::Instance().GetGiftItemDef()) {
    // With Armor as the gift no selector would offer it, and the wait for one at the end would run
    // out. Stopping here names the real cause.
    ASSERT_NE(gift->Kind(), PowerUpKind::Armor);
  }
  g.input.Frames(30);
  // With no selector before the purchase, the one found after the restart must come from it.
  ASSERT_EQ(SelectorSections(), 0);
  // Uses the running game's own save and purchaser, so the restarted run finds the bought stock.
  ShopPurchases sales(SaveGame::Instance(), Purchaser::Instance());
  ASSERT_TRUE(sales.BuyPowerUp(PowerUpKind::Armor));
  g.game().Restart(false);
  ASSERT_GT(g.RunUntil([&] { return SelectorSections() == 1; }, 1500), 0);
  EXPECT_EQ(SaveGame::Instance().HardCurrency(), 0);
}

}  // namespace
}  // namespace quarn::test
