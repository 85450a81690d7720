/*
 * Checks how coins reach the heroine: by landing, touching, swiping, magnet or a kill, and that
 * each is paid once and in the right amount. A plain coin is worth 20, so the totals also tell how
 * many were taken. The combo multiplies only what a killed enemy carried. Further tests cover the
 * coin's return to the pool and the glow of valuable objects.
 */
#include <gtest/gtest.h>

#include "game/mechanics/CoinGlow.hpp"
#include "game/mechanics/CoinMagnet.hpp"
#include "game/world/Pool.hpp"
#include "tests/helpers/MiniSection.hpp"

namespace quarn {
namespace {

using test::MiniSection;

// She drops from row 0 through the broken floor to row 3, so the coin at row 2 pays without
// holding her up.
TEST(CoinTest, LandingOnACoinTakesItAndSheFallsOnThroughIt) {
  MiniSection s({
      "#.@.#",
      "#X=X#",
      "#.c.#",
      "#...#",
      "#XXX#",
  });
  s.Frame("D");
  s.Frames(90);
  EXPECT_EQ(s.At(2, 3), s.digger);
  EXPECT_EQ(s.digger->Coins, 20);
  EXPECT_EQ(s.link.coinsGrabbed, 1);
  EXPECT_EQ(s.At(2, 2), nullptr);
}

TEST(CoinTest, TouchingACoinTakesIt) {
  MiniSection s({"#@c.#", "#XXXX#"});
  s.Frames(2);
  // Her box reaches into the coin's cell, as it does while she glides past it.
  eng::Transform& t = s.digger->Owner().GetTransform();
  t.SetPosition(t.Position() + eng::Vec3{0.3f, 0, 0});
  s.Frame();
  EXPECT_EQ(s.digger->Coins, 20);
  EXPECT_EQ(s.link.coinsGrabbed, 1);
  EXPECT_EQ(s.At(2, 0), nullptr);
}

// The first swipe only takes the coin and leaves her where she is; it needs a second one to enter
// the emptied cell.
TEST(CoinTest, SwipingAtACoinTakesItAndTheNextSwipeWalksIntoItsCell) {
  MiniSection s({"#@c.#", "#XXXX#"});
  s.Frames(2);
  s.Frame("R");
  s.Frames(30);
  EXPECT_EQ(s.digger->Coins, 20);
  s.Frame("R");
  s.Frames(40);
  EXPECT_EQ(s.At(2, 0), s.digger);
}

TEST(CoinTest, ABrokenCoinGoesBackToThePoolHalfASecondLater) {
  MiniSection s({"#@c.#", "#XXXX#"});
  Pool& pool = s.engine.CreateObject("Pool").Add<Pool>();
  eng::SceneObject& coinTemplate = s.engine.CreateObject("c");
  // Warming up with 0 copies makes the pool know the kind while starting empty, so the free count
  // can only come from the returned coin.
  pool.WarmUp("c", coinTemplate, 0);
  eng::SceneObject* coin = s.Built(2, 0);
  s.At(2, 0)->OnHit({1, 0, 0}, s.digger, nullptr);
  // The two checks enclose the delay: nothing is back after 24 frames, and the coin is back after
  // 36.
  s.Frames(24);
  EXPECT_EQ(pool.FreeCount("c"), 0);
  s.Frames(12);
  EXPECT_EQ(pool.FreeCount("c"), 1);
  EXPECT_EQ(coin->Parent(), pool.PooledObjects.Get());
}

// Entering (2, 1) brings the coin above at (2, 0) and the one beside at (3, 1) into reach, 40 in
// all. The one at (5, 1) has to stay.
TEST(CoinTest, TheMagnetTakesCoinsBesideAndAboveEachCellSheEnters) {
  MiniSection s({
      "#.c...#",
      "#@.c.c#",
      "#XXXXX#",
  });
  s.Frames(2);
  s.digger->CoinMagnet = &s.digger->Owner().Add<CoinMagnet>();
  s.Frames(2);
  EXPECT_EQ(s.digger->Coins, 0) << "nothing beside her first cell";
  s.Frame("R");
  s.Frames(40);
  EXPECT_EQ(s.At(2, 1), s.digger);
  EXPECT_EQ(s.digger->Coins, 40);
  EXPECT_EQ(s.At(2, 0), nullptr);
  EXPECT_EQ(s.At(3, 1), nullptr);
  EXPECT_NE(s.At(5, 1), nullptr) << "two cells away is out of reach";
}

struct ComboCase {
  int combo;
  int paid;
};

// The factor never drops below 1: a combo of 0 or 1 pays the 10 coins as they are, 2 pays 20 and 3
// pays 30.
TEST(CoinTest, AKillPaysTheEnemysCarriedCoinsTimesTheComboOfHerPreviousKills) {
  // In a quick chain the second kill pays x1, the third x2, the fourth x3.
  for (ComboCase c : std::initializer_list<ComboCase>{{0, 10}, {1, 10}, {2, 20}, {3, 30}}) {
    MiniSection s({"#@e.=#", "#XXXXX#"});
    s.AddCamera();  // an enemy carries coins only while on screen
    s.Frames(2);
    WorldObject* enemy = s.At(2, 0);
    WorldObject* cart = s.At(4, 0);
    cart->Coins = 10;
    cart->OnHit({1, 0, 0}, enemy, nullptr);  // the enemy broke it and carries its coins
    ASSERT_EQ(enemy->Coins, 10);
    s.link.combo = c.combo;
    s.Frame("R");
    s.Frames(30);
    ASSERT_TRUE(enemy->Broken());
    EXPECT_EQ(s.digger->Coins, c.paid) << "combo " << c.combo;
  }
}

TEST(CoinTest, ACoinPaysOnceHoweverOftenItIsStruck) {
  // A touch, a landing and the magnet can all reach it within one step.
  MiniSection s({"#@c.#", "#XXXX#"});
  // Kept from before the first hit, since a taken coin leaves its cell and could not be looked up
  // for the second.
  WorldObject* coin = s.At(2, 0);
  coin->OnHit({}, s.digger, nullptr);
  coin->OnSteppedOn(s.digger);
  EXPECT_EQ(s.digger->Coins, 20);
  EXPECT_EQ(s.link.coinsGrabbed, 1);
}

TEST(CoinTest, CoinsThatAreNotAKillAreNeverMultiplied) {
  MiniSection s({"#@c.#", "#XXXX#"});
  s.link.combo = 3;
  s.At(2, 0)->OnHit({1, 0, 0}, s.digger, nullptr);
  EXPECT_EQ(s.digger->Coins, 20);
}

// The limit is exclusive: 20 does not glow, 21 does. Breaking the object puts the glow out
// whatever its worth.
TEST(CoinTest, ObjectsWorthMoreThanTwentyCoinsGlowUntilBroken) {
  for (int coins : {20, 21, 30}) {
    MiniSection s({"#@$#", "#XXX#"});
    s.At(2, 0)->Coins = coins;
    s.Frames(2);
    eng::SceneObject* glow = s.Built(2, 0)->Child("Glow");
    EXPECT_EQ(glow->ActiveSelf(), coins > 20) << coins;
    s.At(2, 0)->OnHit({1, 0, 0}, s.digger, nullptr);
    s.Frames(2);
    EXPECT_FALSE(glow->ActiveSelf()) << coins;
  }
}

}  // namespace
}  // namespace quarn
