/*
 * Plays out the ways a creature can be struck or killed and checks what follows: coins, kill
 * credit, missions, knock-back and the grid cell it held. Each test draws a map as text, with x
 * counted from the left and y from the top row, adds creatures to an EnemyArena and then either
 * drives the heroine by key or calls OnHit, Break or Disarm directly. Time passes only through
 * Frame, Frames and Seconds, at 60 frames a second, so a check right after a direct call sees its
 * immediate effect. Credit is read from the arena's recording link.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.hpp"

#include "game/enemies/EnemyDash.hpp"
#include "game/enemies/EnemyFire.hpp"
#include "game/enemies/EnemyFollow.hpp"
#include "game/enemies/EnemyPatrol.hpp"
#include "game/mechanics/Movable.hpp"
#include "game/mechanics/PushCube.hpp"
#include "game/mechanics/Walker.hpp"
#include "tests/game/enemies/EnemyArena.hpp"

namespace quarn {
namespace {

using test::EnemyArena;
using test::Mover;

// The heroine breaks the floor above a creature boxed in below her and lands on it.
const std::vector<std::string> kDropOnto = {
    "#X@X#",
    "#X=X#",
    "#X.X#",
    "#XXX#",
};

// She starts at (2, 0) on the breakable cube at (2, 1), with the pig walled in at (2, 2). Breaking
// the cube drops her onto it, and since it dies she ends in its cell, at y = 2.
TEST(EnemyKillTest, LandingOnACreatureKillsItPaysItsCoinsAndBooksTheKill) {
  EnemyArena a(kDropOnto);
  // 36 frames for the heroine to settle before the creature is added and the key is pressed.
  a.Seconds(0.6f);
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 2, 2, Mover::WalkerStopBeforeFall, 15);
  a.s->Frame("D");
  a.Seconds(1.0f);
  EXPECT_TRUE(pig.Broken());
  EXPECT_FALSE(a.Heroine().IsDead);
  EXPECT_EQ(a.Heroine().Coord.y, 2) << "the creature dies of it and she falls on into its cell";
  EXPECT_EQ(a.Heroine().Coins, 15);
  EXPECT_EQ(a.link.kills, 1);
  EXPECT_EQ(a.link.Missions(MissionType::KillEnemy), 1);
  EXPECT_EQ(a.link.Missions(MissionType::StepOnEnemy), 1);
}

// A spiky back (not hit by stepping on): landing on it hurts her first, unless a power-up protects her.
struct SpikyCase {
  const char* name;
  // Power-ups given to the heroine before the drop.
  bool hardBoots, armor;
  // The outcome expected of that drop.
  bool heroineDies, creatureDies;
};

class SpikyBackTest : public testing::TestWithParam<SpikyCase> {};

TEST_P(SpikyBackTest, LandingOnIt) {
  const SpikyCase& c = GetParam();
  EnemyArena a(kDropOnto);
  a.Seconds(0.6f);
  EnemyPatrol& hedgehog = a.Add<EnemyPatrol>('k', 2, 2, Mover::WalkerStopBeforeFall);
  hedgehog.IsHitBySteppedOn = false;
  a.Heroine().HardBoots = c.hardBoots;
  a.Heroine().Armor = c.armor;
  a.s->Frame("D");
  a.Seconds(1.0f);
  EXPECT_EQ(a.Heroine().IsDead, c.heroineDies);
  EXPECT_EQ(hedgehog.Broken(), c.creatureDies);
  // Holds in each case, but for different reasons: armor is used up where she had it, and was not
  // there in the other two.
  EXPECT_FALSE(a.Heroine().Armor);
  // The mission follows the creature's death and not the landing, so the unprotected fall books
  // nothing.
  EXPECT_EQ(a.link.Missions(MissionType::StepOnEnemy), c.creatureDies ? 1 : 0);
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Protections, SpikyBackTest,
                         testing::Values(SpikyCase{"Unprotected", false, false, true, false},
                                         SpikyCase{"HardBoots", true, false, false, true},
                                         SpikyCase{"Armor", false, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyKillTest, ABlowFromBelowKillsAWildPigAndCountsTheFallingPigMission) {
  EnemyArena a({
      "#X.X#",
      "#X@X#",
      "#XXX#",
  });
  a.Heroine().Invulnerability = true;  // the pig lands on her head first
  EnemyFollow& pig = a.Add<EnemyFollow>('h', 2, 0, Mover::Walker, 15);
  pig.WorldObjectType = WorldObjectType::WildPig;  // as its template says
  a.Seconds(0.6f);
  // Protection ends before the blow, so the pig must die of the strike itself. That one blow books
  // one kill and two different missions.
  a.Heroine().Invulnerability = false;
  a.s->Frame("U");
  a.Seconds(0.5f);
  EXPECT_TRUE(pig.Broken());
  EXPECT_EQ(a.link.kills, 1);
  EXPECT_EQ(a.link.Missions(MissionType::HitFallingWildPig), 1);
  EXPECT_EQ(a.link.Missions(MissionType::KillFromBelow), 1);
  EXPECT_EQ(a.Heroine().Coins, 15);
}

TEST(EnemyKillTest, TwoHitCreatureIsKnockedBackByTheFirstBlowAndDiesOfTheSecond) {
  EnemyArena a({
      "#........#",
      "#.@......#",
      "#XXXXXXXX#",
  });
  a.Heroine().Invulnerability = true;
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 3, 1, Mover::WalkerStopBeforeFall, 20);
  pig.HitResistance = 2;
  pig.Walker->MoveSpeed = 0.01f;  // it stays put for the blows
  a.Seconds(0.6f);
  a.s->Frame("R");
  a.Seconds(0.3f);
  EXPECT_FALSE(pig.Broken());
  EXPECT_TRUE(pig.FallingBack());
  a.Seconds(0.4f);
  EXPECT_EQ(pig.Coord.x, 4) << "knocked one free cell away";
  EXPECT_EQ(a.link.kills, 0);
  // The first blow moved the pig from column 3 to 4, out of reach from column 2. This key press
  // only walks her to 3, and the next one strikes.
  a.s->Frame("R");  // a step into the freed cell
  a.Seconds(0.5f);
  a.s->Frame("R");
  a.Seconds(0.5f);
  EXPECT_TRUE(pig.Broken());
  EXPECT_EQ(a.link.kills, 1);
  EXPECT_EQ(a.Heroine().Coins, 20);
}

// Something landing on a creature below the screen (its section not active yet) strikes it there.
TEST(EnemyKillTest, ATwoHitCreatureStruckOffScreenCountsTheBlowWithoutReeling) {
  eng::TestLog log;
  EnemyArena a({
      "#@.......#",
      "#XXXXXXXX#",
  });
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 5, 0, Mover::WalkerStopBeforeFall);
  pig.HitResistance = 2;
  // An inactive creature cannot play out a knock-back, so the blow must be counted without
  // starting one. No frame runs here: the second blow kills on the count alone.
  pig.Owner().SetActive(false);
  pig.OnHit(eng::Vec3::Right(), nullptr, nullptr);
  EXPECT_FALSE(pig.Broken());
  EXPECT_FALSE(pig.FallingBack());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  pig.OnHit(eng::Vec3::Right(), nullptr, nullptr);
  EXPECT_TRUE(pig.Broken());
}

TEST(EnemyKillTest, KnockBackAgainstAnOccupiedCellKeepsTheCreatureInPlace) {
  EnemyArena a({
      "#.@.X#",
      "#XXXX#",
  });
  a.Heroine().Invulnerability = true;
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 3, 0, Mover::WalkerStopBeforeFall);
  pig.HitResistance = 2;
  a.Seconds(0.6f);
  pig.OnHit({1, 0, 0}, &a.Heroine(), nullptr);
  a.Seconds(0.6f);
  // The block at column 4 stops the push, yet the blow still counts, so a resistance of 2 has one
  // hit left.
  EXPECT_EQ(pig.Coord.x, 3);
  EXPECT_FALSE(pig.FallingBack());
  EXPECT_EQ(pig.HitCount(), 1);
}

TEST(EnemyKillTest, CreaturesOffScreenPickUpNoCoinValue) {
  EnemyArena a({
      "#@...#",
      "#XXXX#",
  });
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 3, 0, Mover::WalkerStopBeforeFall);
  pig.IncrementCoins(nullptr, 20);
  EXPECT_EQ(pig.Coins, 20);
  // With the camera 500 units up the creature is out of view, and the second 20 is dropped: its
  // coins stay at 20 and not 40.
  a.camera->Owner().GetTransform().SetPosition({0, 500, -10});
  pig.IncrementCoins(nullptr, 20);
  EXPECT_EQ(pig.Coins, 20);
}

TEST(EnemyKillTest, ACreatureKilledByAnotherCountsAsLettingThemDoTheWorkWithoutKillCredit) {
  EnemyArena a({
      "#@....#",
      "#XXXXX#",
  });
  EnemyPatrol& victim = a.Add<EnemyPatrol>('k', 3, 0, Mover::WalkerStopBeforeFall, 10);
  EnemyPatrol& killer = a.Add<EnemyPatrol>('k', 4, 0, Mover::WalkerStopBeforeFall);
  // The killer stands to the right, so the blow points left. The victim's 10 coins pass to the
  // killer, and the heroine's kill count stays at 0.
  victim.OnHit({-1, 0, 0}, &killer, nullptr);
  EXPECT_TRUE(victim.Broken());
  EXPECT_EQ(killer.Coins, 10);
  EXPECT_EQ(a.link.kills, 0);
  EXPECT_EQ(a.link.Missions(MissionType::LetThemDoTheWork), 1);
}

TEST(EnemyKillTest, ACubeSheSlidIntoACreatureKillsItInHerName) {
  EnemyArena a({
      "#@....#",
      "#XXXXX#",
  });
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 4, 0, Mover::None, 10);
  eng::SceneObject& o = a.s->engine.CreateObject("P", a.s->map->TilesParent.Get());
  o.GetTransform().SetLocalPosition(a.s->map->LocalPosition({3, 0}));
  PushCube& cube = o.Add<PushCube>();
  // This is what ties the cube to the heroine: a blow struck by the cube is then credited to her,
  // as kill, level kill and missions.
  cube.RedirectCoins = &a.Heroine();
  pig.OnHit({1, 0, 0}, &cube, nullptr);
  EXPECT_TRUE(pig.Broken());
  EXPECT_EQ(a.link.kills, 1);
  EXPECT_EQ(a.link.Missions(MissionType::KillEnemy), 1);
  EXPECT_EQ(a.link.Missions(MissionType::RunOverEnemy), 1);
  EXPECT_EQ(a.link.levelKills, 1);
}

TEST(EnemyKillTest, AFlyingFireBreatherIsAnEnemyLikeTheWalkersAndItsCoinsTakeTheCombo) {
  EnemyArena a({
      "#@...#",
      "#XXXX#",
  });
  EnemyFire& dragon = a.Add<EnemyFire>('b', 3, 0, Mover::Flyer);
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 2, 0, Mover::WalkerStopBeforeFall);
  EXPECT_TRUE(Movable::IsEnemy(&dragon));
  EXPECT_TRUE(Movable::IsEnemy(&pig));
  EXPECT_FALSE(Movable::IsEnemy(a.At(0, 1))) << "a wall";
  // The combo sits on the section's own link, not on the arena's recording link. With 3 set, 5
  // coins coming from an enemy are worth 3 x 5 = 15.
  a.s->link.combo = 3;
  a.Heroine().IncrementCoins(&dragon, 5);
  EXPECT_EQ(a.Heroine().Coins, 15);
}

TEST(EnemyKillTest, DisarmedCreatureDies) {
  EnemyArena a({
      "#@...#",
      "#XXXX#",
  });
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 3, 0, Mover::WalkerStopBeforeFall);
  pig.HitResistance = 3;
  // Resistance does not matter here: one call kills a creature that would stand more than one
  // blow, and its cell is free at once.
  pig.Disarm();
  EXPECT_TRUE(pig.Broken());
  EXPECT_EQ(a.At(3, 0), nullptr);
}

TEST(EnemyKillTest, AFlyingCreatureKilledInFlightStaysOutOfTheGrid) {
  EnemyArena a({
      "#..........#",
      "#.........@#",
      "#XXXXXXXXXX#",
  });
  a.Seconds(0.6f);
  EnemyFire& dragon = a.Add<EnemyFire>('b', 1, 0, Mover::Flyer);
  a.Frames(1);
  dragon.SetDirection(eng::Vec3::Right());
  a.Seconds(1.0f);
  ASSERT_GT(dragon.Coord.x, 1) << "it must be on its way when it dies";
  // Broken while between cells, with its flight still under way. The long wait after it gives any
  // leftover movement the chance to put the body back in the row.
  dragon.Breakable->Break(eng::Vec3::Right(), nullptr);
  a.Seconds(3.0f);
  for (int x = 0; x < 10; ++x) EXPECT_NE(a.At(x, 0), &dragon) << "column " << x;
}

// A two-hit creature knocked by a blow while it falls and killed by the next one before its flash ends:
// the knock-back that was pending must not carry the broken body back into the grid.
const std::vector<std::string> kShaft = {
    "#.......#", "#.......#", "#...=...#", "#.......#", "#.......#", "#@......#", "#XXXXXXX#",
};

using AddCreature = Enemy& (*)(EnemyArena&);
// Wraps each creature class in a plain function of one type, so that a value-parameterised test
// can run over classes.
template <class E>
Enemy& AddTwoHitCreature(EnemyArena& a) {
  return a.Add<E>('k', 4, 1, Mover::Walker);
}

class KilledWhileReelingTest : public ::testing::TestWithParam<AddCreature> {};

TEST_P(KilledWhileReelingTest, TheBrokenBodyHoldsNoCell) {
  eng::TestLog log;
  EnemyArena a(kShaft);
  a.Heroine().Invulnerability = true;
  Enemy& pig = GetParam()(a);
  pig.HitResistance = 2;
  // The window the test depends on: the second blow comes 2 frames after the first, well inside
  // these 6, while the knock-back is still pending.
  pig.Breakable->FlashFrames = 6;
  pig.Breakable->FlashRamp = "ramp_white";
  a.Frames(2);
  a.At(4, 2)->Breakable->Break({}, nullptr);  // the floor under it goes
  a.Seconds(0.2f);
  ASSERT_FALSE(pig.Walker->IsGrounded) << "it must be falling when struck";
  pig.OnHit(eng::Vec3::Left(), &a.Heroine(), nullptr);
  ASSERT_TRUE(pig.FallingBack());
  a.Frames(2);
  pig.OnHit(eng::Vec3::Left(), &a.Heroine(), nullptr);
  ASSERT_TRUE(pig.Broken());
  a.Seconds(1.0f);
  // Scans all 7 x 9 cells, since the body was falling and could have been put back in a cell other
  // than the one it started in.
  for (int y = 0; y < static_cast<int>(kShaft.size()); ++y)
    for (int x = 0; x < static_cast<int>(kShaft[0].size()); ++x) EXPECT_NE(a.At(x, y), &pig) << x << "," << y;
  EXPECT_FALSE(pig.FallingBack());
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

// Whatever mover or routine still runs on a dead creature, the grid does not take it back.
TEST(EnemyKillTest, ABrokenCreatureEntersNoCell) {
  EnemyArena a(kShaft);
  Enemy& pig = a.Add<EnemyPatrol>('k', 4, 1, Mover::Walker);
  a.Frames(2);
  pig.Breakable->Break(eng::Vec3::Left(), nullptr);
  ASSERT_EQ(a.At(4, 1), nullptr);
  // A move asked for after death must change neither side: the target cell stays empty and the
  // creature's own coordinate stays at 4.
  pig.MoveCoord({pig.Coord.Section, 5, 1});
  EXPECT_EQ(a.At(5, 1), nullptr);
  EXPECT_EQ(pig.Coord.x, 4);
}

// Names are looked up by position, so they must keep the order of the values listed below, and a
// new creature there needs a name here or the index runs past the array.
std::string CreatureName(const ::testing::TestParamInfo<AddCreature>& info) {
  static const char* const kNames[] = {"Patrol", "Follow", "Dash"};
  return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(WalkingCreatures, KilledWhileReelingTest,
                         ::testing::Values(&AddTwoHitCreature<EnemyPatrol>, &AddTwoHitCreature<EnemyFollow>,
                                           &AddTwoHitCreature<EnemyDash>),
                         CreatureName);

}  // namespace
}  // namespace quarn
