/*
 * Checks what a blow does to the heroine: which protections absorb it, what dying sets off, and
 * how a run ends or continues. A test builds an EnemyArena, strikes her directly through OnHit,
 * lets time pass and then reads her state, the save and the counters on a.link. The flags on that
 * link choose the route after a death, so they are set before the blow. Offers come after 1.6 s of
 * real time, which a wait has to outlast before their outcome can be checked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/loop/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/enemies/EnemyPatrol.hpp"
#include "game/mechanics/ArmorDef.hpp"
#include "game/mechanics/BombDef.hpp"
#include "game/mechanics/HardBootsDef.hpp"
#include "game/progression/SaveGame.hpp"
#include "tests/game/enemies/EnemyArena.hpp"

namespace quarn {
namespace {

using test::EnemyArena;
using test::Mover;

const std::vector<std::string> kFloor = {
    "#.......#",
    "#...@...#",
    "#XXXXXXX#",
};

// A hit that one of her protections absorbs changes nothing: she lives and keeps her armor state.
struct ProtectionCase {
  // Becomes the last part of the test's name, so it must be unique in the list and made of
  // letters, digits or underscores.
  const char* name;
  std::function<void(Digger&)> protect;
  // The way the blow travels, not the side it comes from: Up is a blow from below, and Left comes
  // from her right.
  eng::Vec3 direction;
  bool dies;
};

class DiggerProtectionTest : public testing::TestWithParam<ProtectionCase> {};

TEST_P(DiggerProtectionTest, Hit) {
  const ProtectionCase& c = GetParam();
  EnemyArena a(kFloor);
  a.Seconds(0.6f);
  Digger& d = a.Heroine();
  // Runs straight before the blow with no frame between, so a SavedTime set 0.49 s back is still
  // that old when OnHit is called.
  c.protect(d);
  d.OnHit(c.direction, nullptr, nullptr);
  a.Frames(1);
  EXPECT_EQ(d.IsDead, c.dies);
  EXPECT_EQ(d.WaitingSave, c.dies);
}

// The two revival cases mark the limit: 0.49 s after it she is still protected, at 0.5 s no
// longer.
INSTANTIATE_TEST_SUITE_P(
    Protections, DiggerProtectionTest,
    testing::Values(
        ProtectionCase{"Unprotected", [](Digger&) {}, eng::Vec3::Down(), true},
        ProtectionCase{"HardBootsFromBelow", [](Digger& d) { d.HardBoots = true; }, eng::Vec3::Up(), false},
        ProtectionCase{"HardBootsFromAbove", [](Digger& d) { d.HardBoots = true; }, eng::Vec3::Down(), true},
        ProtectionCase{"BackShieldFromBehind",
                       [](Digger& d) {
                         d.BackShield = &d.Owner().GetEngine().CreateObject("Shield", &d.Owner());
                         // Looking left, she has her back to the right, where a blow travelling
                         // left comes from.
                         d.SetLookDirection(eng::Vec3::Left());
                       },
                       eng::Vec3::Left(), false},
        ProtectionCase{"BackShieldFromTheFront",
                       [](Digger& d) {
                         d.BackShield = &d.Owner().GetEngine().CreateObject("Shield", &d.Owner());
                         d.SetLookDirection(eng::Vec3::Left());
                       },
                       eng::Vec3::Right(), true},
        ProtectionCase{"InactiveBackShield",
                       [](Digger& d) {
                         eng::SceneObject& s = d.Owner().GetEngine().CreateObject("Shield", &d.Owner());
                         s.SetActive(false);
                         d.BackShield = &s;
                         d.SetLookDirection(eng::Vec3::Left());
                       },
                       eng::Vec3::Left(), true},
        ProtectionCase{"JustRevived", [](Digger& d) { d.SavedTime = eng::Time::FixedNow() - 0.49f; },
                       eng::Vec3::Down(), false},
        ProtectionCase{"RevivedHalfASecondAgo", [](Digger& d) { d.SavedTime = eng::Time::FixedNow() - 0.5f; },
                       eng::Vec3::Down(), true},
        ProtectionCase{"Invulnerable", [](Digger& d) { d.Invulnerability = true; }, eng::Vec3::Right(),
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiggerDamageTest, ArmorAbsorbsOneHitStrikesTheHitterBackAndTheSecondHitKills) {
  EnemyArena a(kFloor);
  a.Seconds(0.6f);
  SaveGame::Instance().SetItemActive("Armor", true);
  Digger& d = a.Heroine();
  d.Armor = true;
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 5, 1, Mover::WalkerStopBeforeFall);
  // With a resistance of 2 the pig outlives the armor's counterblow and is there to strike a
  // second time.
  pig.HitResistance = 2;
  d.OnHit(eng::Vec3::Left(), &pig, nullptr);
  EXPECT_FALSE(d.IsDead);
  EXPECT_FALSE(d.Armor);
  EXPECT_FALSE(SaveGame::Instance().ItemActive("Armor")) << "a later level starts without it";
  EXPECT_EQ(pig.HitCount(), 1);
  a.Seconds(0.5f);
  EXPECT_EQ(pig.Coord.x, 6) << "struck back in the opposite direction";
  d.OnHit(eng::Vec3::Left(), &pig, nullptr);
  a.Frames(1);
  EXPECT_TRUE(d.IsDead);
  EXPECT_EQ(d.DeathCause, "k");
}

TEST(DiggerDamageTest, TheCreatureSheSwingsAtCannotKillHerDuringTheWindUp) {
  EnemyArena a(kFloor);
  a.Seconds(0.6f);
  Digger& d = a.Heroine();
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 5, 1, Mover::WalkerStopBeforeFall);
  pig.HitResistance = 5;
  // One frame starts her swing at the pig and leaves it unfinished, and the blows below follow
  // within a frame or so. The time must stay that short for HittingWo to matter.
  a.s->Frame("R");
  ASSERT_EQ(d.HittingWo(), &pig);
  d.OnHit(eng::Vec3::Left(), &pig, nullptr);
  a.Frames(1);
  EXPECT_FALSE(d.IsDead);
  d.OnHit(eng::Vec3::Left(), nullptr, nullptr);
  a.Frames(1);
  EXPECT_TRUE(d.IsDead) << "anything else still can";
}

TEST(DiggerDamageTest, DeathSlowsTimeHidesTheButtonsAndHoldsTheRunAtLevelOneWhileOffersArePending) {
  EnemyArena a(kFloor);
  a.Seconds(0.6f);
  SaveGame::Instance().SetWorldLevel(4);
  Digger& d = a.Heroine();
  d.OnHit(eng::Vec3::Down(), nullptr, nullptr);
  a.Frames(3);
  EXPECT_TRUE(d.IsDead);
  EXPECT_TRUE(d.Broken());
  EXPECT_NEAR(eng::Time::Scale(), 0.1, 1e-4);
  EXPECT_EQ(a.link.flashes, 1);
  EXPECT_EQ(a.link.hidden, 1);
  // Level 1 is saved at the death itself, before any offer. A continue puts the old level back, as
  // the continue test shows with level 3.
  EXPECT_EQ(SaveGame::Instance().WorldLevel(), 1);
  d.OnHit(eng::Vec3::Down(), nullptr, nullptr);  // a second fatal hit finds her dead
  // Three frames and 1.5 s stay short of the 1.6 s, and 0.2 s more pass it. The single restart
  // shows that the second blow did not set off another one.
  a.Seconds(1.5f);
  EXPECT_EQ(a.link.restarts, 0) << "1.6 s of real time pass before the offers";
  a.Seconds(0.2f);
  EXPECT_EQ(a.link.restarts, 1);
  EXPECT_EQ(a.link.fixes, 1);
  EXPECT_EQ(a.link.worldVolume, -80);
  EXPECT_NEAR(eng::Time::Scale(), 1.0, 1e-4);
  EXPECT_FALSE(d.WaitingSave);
  EXPECT_EQ(SaveGame::Instance().WorldLevel(), 1) << "the next run starts at level 1";
}

struct FinalDeathCase {
  const char* name;
  int coins;
  bool tutorialComplete;
  bool hasLoseView;
  bool restarts;
};

class DiggerFinalDeathTest : public testing::TestWithParam<FinalDeathCase> {};

TEST_P(DiggerFinalDeathTest, LoseViewOrRestart) {
  const FinalDeathCase& c = GetParam();
  EnemyArena a(kFloor);
  a.Seconds(0.6f);
  SaveGame::Instance().SetTutorialComplete(c.tutorialComplete);
  a.link.hasLoseView = c.hasLoseView;
  a.link.showLoseMissions = true;
  a.Heroine().Coins = c.coins;
  a.Heroine().OnHit(eng::Vec3::Down(), nullptr, nullptr);
  a.Seconds(2.2f);
  EXPECT_EQ(a.link.loseMissions, 1);
  EXPECT_EQ(a.link.restarts, c.restarts ? 1 : 0);
  EXPECT_EQ(a.link.loseViews, c.restarts ? 0 : 1);
}

// The lose view needs coins, a finished tutorial and the view itself. The first case has all
// three; each later one lacks exactly one of them and restarts.
INSTANTIATE_TEST_SUITE_P(Ends, DiggerFinalDeathTest,
                         testing::Values(FinalDeathCase{"CoinsAfterTutorial", 30, true, true, false},
                                         FinalDeathCase{"NoCoins", 0, true, true, true},
                                         FinalDeathCase{"InTheTutorial", 30, false, true, true},
                                         FinalDeathCase{"NoLoseScreen", 30, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DiggerDamageTest, TrialCharacterThatCannotBeSoldSkipsTheDealAndGoesToTheSaveMeOffer) {
  EnemyArena a(kFloor);
  a.Seconds(0.6f);
  SaveGame::Instance().SetCurrentCharacter("Opal");  // not owned: only tried
  // There is no deal because the character cannot be bought. The save offer does come, but
  // saveAccepted is left unset, so the run restarts.
  a.link.canBuy = false;
  a.link.canSave = true;
  a.Heroine().OnHit(eng::Vec3::Down(), nullptr, nullptr);
  a.Seconds(3.0f);
  EXPECT_EQ(a.link.deals, 0);
  EXPECT_EQ(a.link.saveOffers, 1);
  EXPECT_EQ(a.link.restarts, 1) << "the offer was declined";
}

// The continue: revived in place, protected for half a second, the rows round her disarmed.
class DiggerContinueTest : public testing::Test {
 protected:
  // Registers a floor cube for the world to place and has the save offer accepted, so a death here
  // leads to a continue.
  DiggerContinueTest()
      : a({
            "#.......#",  // 0
            "#.......#",  // 1
            "#.......#",  // 2
            "#...@...#",  // 3
            "#...X...#",  // 4: solid, but not one of the floor blocks she is given
            "#.......#",  // 5
            "#.......#",  // 6
            "#XXXXXXX#",  // 7
        }) {
    eng::SceneObject& cube = a.s->engine.CreateObject("CubeTemplate");
    cube.Add<eng::BoxCollider>().Size = {1, 1, 1};
    cube.Add<test::GridBreakable>();
    WorldObject& wo = cube.Add<WorldObject>();
    // This id marks a tile as one of the floor cubes. The block drawn at (4, 4) does not count as
    // floor under her, while a tile given this id does.
    wo.TemplateId = "cube";
    wo.Hermetic = true;
    a.s->world->Templates.push_back({"Cube", &cube});
    a.s->world->FloorTemplates.push_back(&cube);
    a.link.canSave = true;
    a.link.saveAccepted = true;
  }
  EnemyArena a;
};

TEST_F(DiggerContinueTest, ClearsTheRowsRoundHerAndPutsACubeUnderHerWithNoFloorNear) {
  // Kept now because At(4, 4) returns the new cube after the continue.
  WorldObject* block = a.At(4, 4);
  a.Seconds(0.6f);
  SaveGame::Instance().SetWorldLevel(3);
  // She is in row 3, so these four stand three rows above her, in her own row, one row below and
  // two rows below. The clearing reaches the first three.
  EnemyPatrol& above = a.Add<EnemyPatrol>('k', 2, 0, Mover::None);
  EnemyPatrol& beside = a.Add<EnemyPatrol>('k', 6, 3, Mover::None);
  EnemyPatrol& below = a.Add<EnemyPatrol>('k', 1, 4, Mover::None);
  EnemyPatrol& farBelow = a.Add<EnemyPatrol>('k', 1, 5, Mover::None);
  a.Heroine().OnHit(eng::Vec3::Down(), nullptr, nullptr);
  // Has to end inside a narrow window: after the revival, but less than half a second past it,
  // because the next blow relies on the protection still running.
  a.Seconds(2.5f);
  Digger& d = a.Heroine();
  ASSERT_FALSE(d.IsDead);
  EXPECT_EQ(a.link.shown, 1);
  EXPECT_EQ(SaveGame::Instance().WorldLevel(), 3);
  EXPECT_EQ(SaveGame::Instance().SaveMeCount(), 1);
  EXPECT_EQ(a.At(4, 3), &d);
  EXPECT_TRUE(above.Broken());
  EXPECT_TRUE(beside.Broken());
  EXPECT_TRUE(below.Broken());
  EXPECT_FALSE(farBelow.Broken()) << "two rows below is outside the window";
  ASSERT_NE(a.At(4, 4), nullptr);
  EXPECT_EQ(a.At(4, 4)->TemplateId, "cube");
  EXPECT_FALSE(block->Owner().ActiveSelf()) << "the block that was there is taken out";
  // Half a second of protection from the revival on.
  d.OnHit(eng::Vec3::Down(), nullptr, nullptr);
  EXPECT_FALSE(d.IsDead);
  a.Seconds(0.6f);
  d.OnHit(eng::Vec3::Down(), nullptr, nullptr);
  EXPECT_TRUE(d.IsDead);
}

TEST_F(DiggerContinueTest, AFloorCubeTwoRowsBelowMeansNothingIsPlaced) {
  WorldObject* block = a.At(4, 4);
  WorldObject& floor = a.AddTile('=', 4, 5);
  // The shared id makes this tile count as floor. It lies two rows under her row 3, near enough
  // that the block at (4, 4) stays and no cube is placed.
  floor.TemplateId = "cube";
  a.Seconds(0.6f);
  a.Heroine().OnHit(eng::Vec3::Down(), nullptr, nullptr);
  a.Seconds(2.5f);
  ASSERT_FALSE(a.Heroine().IsDead);
  EXPECT_EQ(a.At(4, 4), block);
  EXPECT_TRUE(block->Owner().ActiveSelf());
  EXPECT_EQ(a.At(4, 5), &floor);
}

TEST_F(DiggerContinueTest, BuyingTheTrialCharacterInTheDealContinuesTheRun) {
  a.Seconds(0.6f);
  SaveGame::Instance().SetCurrentCharacter("Opal");  // not owned: only tried
  // The fixture would accept a save offer too, but the deal comes first and, once accepted, that
  // offer is not made.
  a.link.canBuy = true;
  a.link.dealAccepted = true;
  a.Heroine().OnHit(eng::Vec3::Down(), nullptr, nullptr);
  a.Seconds(3.0f);
  EXPECT_EQ(a.link.deals, 1);
  EXPECT_EQ(a.link.saveOffers, 0);
  EXPECT_FALSE(a.Heroine().IsDead);
  EXPECT_EQ(a.link.restarts, 0);
}

TEST(DiggerDamageTest, SaveProgressStoresCoinsBombsActiveItemsAndMissionProgress) {
  EnemyArena a(kFloor);
  eng::SceneObject& list = a.s->engine.CreateObject("Items");
  ArmorDef& armor = a.s->engine.CreateObject("Armor", &list).Add<ArmorDef>();
  HardBootsDef& boots = a.s->engine.CreateObject("HardBoots", &list).Add<HardBootsDef>();
  a.s->link.shelf = {&armor, &boots};
  a.link.missionProgress = {3, 0, 7};
  Digger& d = a.Heroine();
  d.Coins = 120;
  d.Bombs = 2;
  // The armor is activated while the boots are merely on the shelf, so the save must tell the two
  // apart. No time passes before the checks: SaveProgress writes at once.
  armor.Activate(d);
  d.SaveProgress();
  SaveGame& save = SaveGame::Instance();
  EXPECT_EQ(save.DiggerCoins(), 120);
  EXPECT_EQ(save.DiggerBombs(), 2);
  EXPECT_TRUE(save.ItemActive("Armor"));
  EXPECT_FALSE(save.ItemActive("HardBoots"));
  EXPECT_EQ(save.MissionProgress(0), 3);
  EXPECT_EQ(save.MissionProgress(2), 7);
}

}  // namespace
}  // namespace quarn
