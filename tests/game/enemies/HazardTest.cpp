/*
 * Runs enemies and hazards against the heroine in small grids drawn as text, where x is a
 * character's index in its row and y the row's index from the top. Most hazards are assembled from
 * components, given their settings, and only then put into the map and initialised by PlaceAt. A
 * test then lets simulated time pass with Seconds or Frames, sends her moves through Frame, and
 * reads the outcome from the map cells, the heroine and the hazard's own state. Beats are set
 * relative to FixedNow, so the waits in a test and the offsets in its helper have to be changed
 * together.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDb.hpp"
#include "engine/assets/Cloner.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/enemies/ArrowSource.hpp"
#include "game/enemies/Dragon.hpp"
#include "game/enemies/FallingSpikeCube.hpp"
#include "game/enemies/FinalDragon.hpp"
#include "game/enemies/FinalDragonHitBox.hpp"
#include "game/enemies/Fireball.hpp"
#include "game/enemies/SmashCube.hpp"
#include "game/enemies/SquashFollowCube.hpp"
#include "game/enemies/Thwomp.hpp"
#include "game/enemies/ThwompCube.hpp"
#include "game/mechanics/Chicken.hpp"
#include "game/mechanics/Projectile.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/progression/SaveGame.hpp"
#include "tests/game/enemies/EnemyArena.hpp"

namespace quarn {
namespace {

using test::EnemyArena;
using test::GridBreakable;
using test::Mover;

// Sets up only the scene side: an object under the tiles' parent, at the cell's local position,
// with a collider one cell in size. The map does not know of it until the caller adds its
// component and passes that to PlaceAt.
eng::SceneObject& Body(EnemyArena& a, const char* name, int x, int y) {
  eng::SceneObject& o = a.s->engine.CreateObject(name, a.s->map->TilesParent.Get());
  o.GetTransform().SetLocalPosition(a.s->map->LocalPosition({x, y}));
  o.Add<eng::BoxCollider>().Size = {1, 1, 1};
  return o;
}

// Being a template, it hands back the caller's concrete type, so helpers can return its result
// directly. The cell's previous entry is replaced, which is how a hazard can take over a cell
// drawn as 'X'. Coord and the map entry are set first, so both are in place when Initialize runs.
template <class W>
W& PlaceAt(EnemyArena& a, W& wo, int x, int y) {
  wo.Coord = {a.s->map->Index, x, y};
  a.s->map->SetTileAt(x, y, &wo);
  wo.Initialize();
  return wo;
}

// A template object: switched off, copied by whoever uses it.
eng::SceneObject& Template(EnemyArena& a, const char* name) {
  eng::SceneObject& o = a.s->engine.CreateObject(name);
  o.SetActive(false);
  o.Add<eng::BoxCollider>().Size = {0.9f, 0.9f, 1};
  return o;
}

// A piston in the ceiling of a shaft firing down through two empty cells onto whatever stands in row 3.
ThwompCube& Piston(EnemyArena& a) {
  eng::SceneObject& piece = Template(a, "ThwompPiece");
  piece.Add<WorldObject>().Hermetic = true;
  eng::SceneObject& head = Template(a, "ThwompHead");
  head.Add<Projectile>();
  Thwomp& t = head.Add<Thwomp>();
  // Both entries are the same template, so the arm looks the same whichever one is taken.
  t.PossiblePieces = {&piece, &piece};
  ThwompCube& base = Body(a, "T", 2, 0).Add<ThwompCube>();
  base.Hermetic = true;
  base.ThwompTemplate = &head;
  base.Offset = eng::Time::FixedNow() + 0.5f;  // the first beat comes half a second from now
  // Far longer than the test runs, so a single beat is observed: nothing fires again while the arm
  // folds home.
  base.Period = 100;
  return PlaceAt(a, base, 2, 0);
}

// One row of the crusher table. victimBroken is compared only when the victim is a separate object
// ('k' or '='); with '@' the heroine is the victim and heroineDies carries the result.
struct CrushCase {
  const char* name;
  char victim;  // in the cell under the empty one below the base
  bool heroineDies, victimBroken;
};

// Holds no state; each run builds its own arena. The instantiation prefix names this suite
// Victims/CrusherTest, which keeps it apart from the plain TEST(CrusherTest, ...) cases below.
// GoogleTest does not allow one suite to mix fixture classes, so the prefix must not be emptied.
class CrusherTest : public testing::TestWithParam<CrushCase> {};

TEST_P(CrusherTest, TremblesFirstThenCrushesWhatItMay) {
  const CrushCase& c = GetParam();
  const bool heroineIsVictim = c.victim == '@';
  // She stands in row 2 when she is the victim herself. Otherwise she waits in row 3, directly
  // behind the victim placed in row 2, so the run also shows whether the blow gets past it.
  EnemyArena a({
      "#XXX#",
      "#X.X#",
      heroineIsVictim ? "#X@X#" : "#X.X#",
      heroineIsVictim ? "#X.X#" : "#X@X#",
      "#XXX#",
  });
  a.Seconds(0.3f);
  WorldObject* victim = nullptr;
  if (c.victim == 'k') victim = &a.Add<Enemy>('k', 2, 2, Mover::None);
  if (c.victim == '=') victim = &a.AddTile('=', 2, 2);
  ThwompCube& base = Piston(a);
  a.Seconds(0.7f);  // the beat came 0.2 s ago
  EXPECT_TRUE(base.Trembling()) << "it warns before it falls";
  EXPECT_FALSE(a.Heroine().IsDead);
  ASSERT_NE(base.Head(), nullptr);
  EXPECT_FALSE(base.Head()->Moving());
  // One second after the beat: time enough for the warning to end and the head to reach its
  // victim.
  a.Seconds(0.8f);
  EXPECT_EQ(a.Heroine().IsDead, c.heroineDies);
  if (c.heroineDies) {
    // The expected cause is the name Piston gives the head's template; renaming it there breaks
    // this check.
    EXPECT_EQ(a.Heroine().DeathCause, "ThwompHead");
  }
  if (victim) {
    EXPECT_EQ(victim->Broken(), c.victimBroken);
  }
  // Three seconds after the beat the arm must be back, leaving the cell right under the base
  // empty.
  a.Seconds(2.0f);
  EXPECT_LE(base.Head()->ActiveSegments(), base.MaxLength);
  EXPECT_EQ(a.At(2, 1), nullptr) << "folded home, the arm leaves the shaft";
}

INSTANTIATE_TEST_SUITE_P(Victims, CrusherTest,
                         testing::Values(CrushCase{"Heroine", '@', true, true},
                                         CrushCase{"EnemyThenHeroineBehindIt", 'k', true, true},
                                         CrushCase{"SolidBlockShieldsHer", '=', false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Projectile sits on the cube's own object, since the whole block flies, unlike the piston,
// where it belongs to the separate head.
SmashCube& Smasher(EnemyArena& a, int x, int y, eng::Vec3 direction) {
  eng::SceneObject& o = Body(a, "S", x, y);
  o.Add<Projectile>();
  SmashCube& cube = o.Add<SmashCube>();
  cube.Hermetic = true;
  cube.StartDirection = direction;
  return PlaceAt(a, cube, x, y);
}

// The row is traced from column 1: the pig at 4 stops the cube at 3, and the next flight ends at 6
// because the iron block fills 7. The heading tells the two stops apart: it stays to the right
// after a kill and flips to the left after a block that held. The heroine at 8 is shielded by that
// same block.
TEST(CrusherTest, ASmashBlockFliesOnPastWhatItKillsAndTurnsAtAWall) {
  EnemyArena a({
      "#......X@#",
      "#XXXXXXXX#",
  });
  a.Seconds(0.2f);
  Enemy& pig = a.Add<Enemy>('k', 4, 0, Mover::None);
  SmashCube& cube = Smasher(a, 1, 0, {1, 0, 0});
  a.Seconds(2.2f);
  EXPECT_TRUE(cube.Trembling()) << "it shakes before it shoots off";
  EXPECT_EQ(a.At(1, 0), &cube);
  a.Seconds(1.0f);
  EXPECT_TRUE(pig.Broken());
  EXPECT_EQ(a.At(3, 0), &cube) << "it stops in front of its victim's cell";
  EXPECT_EQ(cube.Heading(), eng::Vec3(1, 0, 0));
  a.Seconds(3.5f);
  EXPECT_EQ(a.At(6, 0), &cube) << "on through the freed cell up to the iron block";
  EXPECT_EQ(cube.Heading(), eng::Vec3(-1, 0, 0)) << "the block survived: it goes back next time";
  EXPECT_FALSE(a.Heroine().IsDead);
}

// The cube starts at column 2 and she at 4, with 5 free and iron at 6. That leaves room for
// exactly one push, from 4 to 5, before she is caught between cube and iron.
TEST(CrusherTest, ASquashBlockWakesFollowsPushesHerOnAndSquashesHerAgainstTheWall) {
  EnemyArena a({
      "#XXXXXX#",
      "#......#",
      "#...@.X#",
      "#XXXXXX#",
  });
  a.Seconds(3.0f);  // past the grace time of a fresh start
  eng::SceneObject& o = Body(a, "Q", 2, 2);
  SquashFollowCube& cube = o.Add<SquashFollowCube>();
  cube.Hermetic = true;
  PlaceAt(a, cube, 2, 2);
  a.Seconds(0.1f);
  EXPECT_TRUE(cube.Awake());
  EXPECT_TRUE(cube.Shaking()) << "it shakes before it moves";
  EXPECT_EQ(a.At(2, 2), &cube);
  // One counter serves both loops: the push must come within 600 frames, and push and death
  // together within 1200. The limits turn a cube that never arrives into a failed check instead of
  // an endless loop.
  int frames = 0;
  while (a.Heroine().Coord.x != 5 && frames++ < 600) a.Frames(1);
  EXPECT_EQ(a.Heroine().Coord.x, 5) << "with room behind her it pushed her on";
  EXPECT_FALSE(a.Heroine().IsDead);
  while (!a.Heroine().IsDead && frames++ < 1200) a.Frames(1);
  EXPECT_TRUE(a.Heroine().IsDead) << "against the iron block it squashed her";
  EXPECT_EQ(a.Heroine().DeathCause, "Q");
}

// Builds a thrower whose arrow is copied from an inactive template. The first shot is due 0.2 s
// from now and the period is 100 s, so a test lasting a few seconds sees one arrow. The 5 coins
// are what the parry test expects her to earn when the thrower breaks.
ArrowSource& Shooter(EnemyArena& a, int x, int y) {
  eng::SceneObject& bullet = Template(a, "Fireball");
  bullet.Add<Projectile>();
  bullet.Add<GridBreakable>();
  bullet.Add<Fireball>();
  eng::SceneObject& o = Body(a, ">", x, y);
  o.Add<GridBreakable>();
  ArrowSource& src = o.Add<ArrowSource>();
  src.Hermetic = true;
  src.Coins = 5;
  src.BulletTemplate = &bullet;
  src.Speed = 2;
  src.Period = {100};
  src.Offset = eng::Time::FixedNow() + 0.2f;
  return PlaceAt(a, src, x, y);
}

TEST(ProjectileHazardTest, AnArrowParriedBackBreaksTheThrowerThatShotItInHerName) {
  EnemyArena a({"#X...@#", "#XXXXXX#"});
  // With this off, her survival at the end has to come from the parry.
  a.Heroine().Invulnerability = false;
  a.Seconds(0.2f);
  ArrowSource& src = Shooter(a, 1, 0);
  Fireball* shot = nullptr;
  for (int i = 0; i < 240 && !shot; ++i) {
    a.Frames(1);
    // Column 4 is the cell right beside her at 5. Striking as soon as the arrow is registered
    // there makes the timing follow the arrow instead of a fixed wait.
    if (auto* f = dynamic_cast<Fireball*>(a.At(4, 0))) shot = f;
  }
  ASSERT_NE(shot, nullptr) << "the thrower fired";
  a.s->Frame("L");
  a.Seconds(3.0f);
  EXPECT_FALSE(a.Heroine().IsDead) << "the blow's wind-up turned the arrow";
  EXPECT_TRUE(src.Broken()) << "the arrow flew back into the thrower";
  EXPECT_EQ(a.Heroine().Coins, 5);
  EXPECT_EQ(a.link.Missions(MissionType::HitBackFireball), 1);
}

// The counterpart of the parry: same grid and thrower, but no blow. She dies and the thrower stays
// whole, so the broken thrower above is owed to the returned arrow.
TEST(ProjectileHazardTest, AnArrowSheDoesNotParryKillsHer) {
  EnemyArena a({"#X...@#", "#XXXXXX#"});
  a.Seconds(0.2f);
  ArrowSource& src = Shooter(a, 1, 0);
  a.Seconds(4.0f);
  EXPECT_TRUE(a.Heroine().IsDead);
  EXPECT_EQ(a.Heroine().DeathCause, "Fireball");
  EXPECT_FALSE(src.Broken());
}

// The periods are the gaps between shots, used in turn and then from the start again. With offset
// now and gaps 1 and 2, shots fall at now+1, now+3 and now+4. After 1.2 s the next is therefore
// now+3, and after 3.2 s it is now+4.
TEST(ProjectileHazardTest, ARhythmFiresOnItsPattern) {
  EnemyArena a({"#@.#", "#XX#"});
  ArrowSource& src = Shooter(a, 2, 0);
  const float now = eng::Time::FixedNow();
  src.Period = {1, 2};
  src.Offset = now;
  // Shooter has already initialised the source with its own rhythm, so the next time must be
  // worked out again after the change.
  src.CalcNextTime();
  EXPECT_NEAR(src.NextTime(), now + 1, 1e-3);
  a.Seconds(1.2f);
  EXPECT_NEAR(src.NextTime(), now + 3, 1e-3);
  a.Seconds(2.0f);
  EXPECT_NEAR(src.NextTime(), now + 4, 1e-3);
}

FallingSpikeCube& HangingSpike(EnemyArena& a, int x, int y) {
  eng::SceneObject& o = Body(a, "v", x, y);
  o.Add<Projectile>();
  o.Add<GridBreakable>();
  FallingSpikeCube& spike = o.Add<FallingSpikeCube>();
  spike.Hermetic = true;
  return PlaceAt(a, spike, x, y);
}

// The spike hangs at (2,0) above two empty cells, and she starts one column to the left, in row 2.
// Two quiet seconds show that empty space below is not enough; her step to the right puts her
// under it.
TEST(ProjectileHazardTest, AFallingSpikeDropsOnlyWhenSomeonePassesBelow) {
  EnemyArena a({
      "#XXXX#",
      "#X.XX#",
      "#@..X#",
      "#XXXX#",
  });
  a.Seconds(0.2f);
  FallingSpikeCube& spike = HangingSpike(a, 2, 0);
  a.Seconds(2.0f);
  EXPECT_FALSE(spike.Falling()) << "over a solid floor and nobody below, it stays";
  a.s->Frame("R");
  a.Seconds(0.35f);
  EXPECT_TRUE(spike.Jiggling()) << "it jiggles before it drops";
  EXPECT_EQ(a.At(2, 0), &spike);
  a.Seconds(1.5f);
  EXPECT_TRUE(a.Heroine().IsDead);
  EXPECT_EQ(a.Heroine().DeathCause, "v");
}

// Iron at column 5 closes the right side, so the dragon attacks from column 0 and the fire runs to
// the right through her cell at 2. The objects at 6 and 7 are remembered beforehand and compared
// by address, which shows they are the same ones and not merely that something is there.
TEST(DragonTest, TheFireSweepsHerRowAndStopsAtTheFirstSolidCube) {
  EnemyArena a({
      "#XXXXXXX#",
      "#.@..X=c#",
      "#XXXXXXX#",
      "#XXXXXXX#",
      "#XXXXXXX#",
  });
  SaveGame::Instance().SetWorldLevel(7);  // past the first levels' grace delay
  a.Seconds(0.2f);
  WorldObject* block = a.At(6, 1);
  WorldObject* coin = a.At(7, 1);
  eng::SceneObject& o = a.s->engine.CreateObject("Dragon");
  Dragon& dragon = o.Add<Dragon>();
  a.Seconds(Dragon::WakeSeconds + 0.3f);
  ASSERT_NE(dragon.CurrentSpot(), nullptr) << "the far side is walled off: it lands on the left end";
  EXPECT_EQ(dragon.CurrentSpot()->AttackTile.Get(), a.At(0, 1));
  a.Seconds(Dragon::AttackEventTime + 0.5f);
  EXPECT_TRUE(a.Heroine().IsDead);
  EXPECT_EQ(a.Heroine().DeathCause, "Dragon");
  EXPECT_EQ(a.At(6, 1), block) << "the iron block stopped the fire before the block behind it";
  EXPECT_EQ(a.At(7, 1), coin);
}

// The block under her at column 3 has an empty cell below it, so one dig drops her out of row 1
// after the dragon has landed but before it breathes.
TEST(DragonTest, LeavingTheRowBeforeTheBreathCallsTheAttackOff) {
  EnemyArena a({
      "#XXXXXXX#",
      "#..@..cX#",
      "#XX=XXXX#",
      "#XX.XXXX#",
      "#XXXXXXX#",
  });
  SaveGame::Instance().SetWorldLevel(7);
  a.Seconds(0.2f);
  WorldObject* coin = a.At(6, 1);
  Dragon& dragon = a.s->engine.CreateObject("Dragon").Add<Dragon>();
  a.Seconds(Dragon::WakeSeconds + 0.3f);
  ASSERT_NE(dragon.CurrentSpot(), nullptr);
  a.s->Frame("D");  // she digs out of the row before the breath
  a.Seconds(Dragon::AttackEventTime + 0.5f);
  EXPECT_EQ(dragon.CurrentSpot(), nullptr) << "the landed dragon gave up";
  EXPECT_FALSE(dragon.Breathing());
  EXPECT_FALSE(a.Heroine().IsDead);
  EXPECT_EQ(a.At(6, 1), coin) << "no fire swept the row";
}

TEST(DragonTest, SolidCubesOnBothSidesHoldItOff) {
  EnemyArena a({
      "#X.@.X#",
      "#XXXXX#",
      "#XXXXX#",
      "#XXXXX#",
  });
  SaveGame::Instance().SetWorldLevel(7);
  a.Seconds(0.2f);
  Dragon& dragon = a.s->engine.CreateObject("Dragon").Add<Dragon>();
  Dragon::AttackSpot spot;
  // Asked directly first, so a wrong choice of spot shows up here and not only as a death after
  // the wait.
  EXPECT_FALSE(dragon.FindAttack(a.Heroine(), spot));
  a.Seconds(Dragon::WakeSeconds + 3);
  EXPECT_FALSE(a.Heroine().IsDead);
}

// The dragon's object stands apart at (4,1); what she strikes is the hit box in the map, which
// passes the damage on through its Dragon pointer. Each downward blow takes one of three hit
// points, and IsDead must turn true on the third, not earlier.
TEST(FinalDragonTest, ThreeStrikesKillItAndAFourthDoesNothing) {
  EnemyArena a({
      "#.@..#",
      "#XXXX#",
      "#XXXX#",
  });
  eng::SceneObject& o = a.s->engine.CreateObject("FinalDragon");
  o.GetTransform().SetPosition(a.s->Centre(4, 1));
  FinalDragon& dragon = o.Add<FinalDragon>();
  a.s->map->SetTileAt(2, 1, nullptr);  // the body takes the place of the block she stands on
  FinalDragonHitBox& box = Body(a, "H", 2, 1).Add<FinalDragonHitBox>();
  box.Hermetic = true;
  box.Dragon = &dragon;
  PlaceAt(a, box, 2, 1);
  a.Seconds(0.3f);
  const int coins = a.Heroine().Coins;
  for (int strike = 1; strike <= 3; ++strike) {
    a.s->Frame("D");
    a.Seconds(0.5f);
    EXPECT_FLOAT_EQ(dragon.HitPoints, 3.0f - float(strike));
    EXPECT_EQ(dragon.IsDead, strike == 3);
  }
  EXPECT_EQ(a.Heroine().Coins, coins + FinalDragon::Reward);
  EXPECT_TRUE(SaveGame::Instance().CharacterRescued(SaveGame::Instance().CurrentCharacter()));
  EXPECT_NE(a.At(2, 1), &box) << "the dead body no longer blocks";
  // The box has left its cell, so she can no longer reach it by digging; the fourth blow is
  // delivered by a direct call. Reward and mission must both have been counted once.
  box.OnHit(eng::Vec3::Down(), &a.Heroine(), nullptr);
  EXPECT_EQ(a.Heroine().Coins, coins + FinalDragon::Reward);
  EXPECT_EQ(a.link.Missions(MissionType::EscapeTower), 1);
}

// Tries the columns on either side of the limit: at 5 she lives, at 6 she is bitten. The event is
// called directly, so the result does not depend on when the dragon would choose to bite.
TEST(FinalDragonTest, ItsBiteReachesOnlyPastColumnFive) {
  for (int column : {5, 6}) {
    SCOPED_TRACE(column);
    std::string row = "#.........#";
    row[size_t(column)] = '@';
    EnemyArena a({row, "#XXXXXXXXX#"});
    a.Seconds(3.0f);  // past the grace time of a fresh start
    FinalDragon& dragon = a.s->engine.CreateObject("FinalDragon").Add<FinalDragon>();
    dragon.BiteAttackEvent();
    a.Seconds(0.1f);
    EXPECT_EQ(a.Heroine().IsDead, column > FinalDragon::ReachColumn);
  }
}

struct ChickenPlaceCase {
  const char* name;
  std::vector<std::string> rows;
  int x, y;  // where it comes to be
};

class ChickenPlaceTest : public testing::TestWithParam<ChickenPlaceCase> {};

// PlaceAt is left out on purpose of the check: the chicken gets no cell from the test, and
// Initialize has to find one beside the heroine at (2,1). Iron on her left moves it to the right,
// and iron on both sides moves it above her.
TEST_P(ChickenPlaceTest, ComesNextToHerLeftThenRightThenAbove) {
  const ChickenPlaceCase& c = GetParam();
  EnemyArena a(c.rows);
  a.Seconds(0.2f);
  eng::SceneObject& o = a.s->engine.CreateObject("C", a.s->map->TilesParent.Get());
  o.Add<eng::BoxCollider>().Size = {0.9f, 0.9f, 1};
  o.Add<Walker>();
  o.Add<GridBreakable>();
  Chicken& chicken = o.Add<Chicken>();
  chicken.Initialize();
  ASSERT_TRUE(chicken.Active());
  EXPECT_EQ(a.At(c.x, c.y), &chicken);
}

INSTANTIATE_TEST_SUITE_P(Sides, ChickenPlaceTest,
                         testing::Values(ChickenPlaceCase{"Left", {"#...#", "#.@.#", "#XXX#"}, 1, 1},
                                         ChickenPlaceCase{"Right", {"#...#", "#X@.#", "#XXX#"}, 3, 1},
                                         ChickenPlaceCase{"Above", {"#...#", "#X@X#", "#XXX#"}, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The chicken settles at (2,2), left of her. The same sideways blow is given twice, first by her
// and then by the iron block at (4,2), so the striker alone decides whether it breaks.
TEST(ChickenTest, ABlowFromBelowHopsItAndOnlySomeoneElseCanKillIt) {
  EnemyArena a({"#.....#", "#.....#", "#X.@X.#", "#XXXXX#"});
  a.Seconds(0.3f);
  eng::SceneObject& o = a.s->engine.CreateObject("C", a.s->map->TilesParent.Get());
  o.Add<eng::BoxCollider>().Size = {0.9f, 0.9f, 1};
  o.Add<Walker>();
  o.Add<GridBreakable>();
  Chicken& chicken = o.Add<Chicken>();
  chicken.Initialize();
  a.Seconds(0.5f);
  ASSERT_EQ(a.At(2, 2), &chicken);
  ASSERT_TRUE(chicken.Walker->IsGrounded);
  chicken.OnHit(eng::Vec3::Up(), &a.Heroine(), nullptr);
  EXPECT_FALSE(chicken.Walker->IsGrounded) << "it hops";
  chicken.OnHit(eng::Vec3::Right(), &a.Heroine(), nullptr);
  EXPECT_FALSE(chicken.Broken()) << "she cannot hurt it";
  a.Seconds(1.0f);
  // Switched on first, so that finding it off afterwards shows the death cleared it.
  SaveGame::Instance().SetItemActive("Chicken", true);
  chicken.OnHit(eng::Vec3::Right(), a.At(4, 2), nullptr);
  EXPECT_TRUE(chicken.Broken());
  EXPECT_FALSE(SaveGame::Instance().ItemActive("Chicken")) << "the next level starts without it";
}

// The chicken stays on row 0, so her final row equals the distance between them. At 20 it must
// live and at 21 it must die, which pins the limit as "more than", not "at least".
TEST(ChickenTest, LeftMoreThanTwentyRowsBehindItDies) {
  for (int depth : {20, 21}) {
    SCOPED_TRACE(depth);
    // She digs down a shaft; a block closes it over her before the chicken can follow.
    std::vector<std::string> rows = {"#@.#", "#=X#"};
    for (int y = 2; y <= depth; ++y) rows.push_back("#.X#");
    rows.push_back("#XX#");
    EnemyArena a(rows);
    Chicken& chicken = a.Add<Chicken>('C', 2, 0, Mover::Walker);
    ASSERT_TRUE(chicken.Active());
    a.Seconds(0.2f);
    a.s->Frame("D");
    a.Seconds(0.6f);
    a.AddTile('X', 1, 1);
    a.Seconds(4.0f);
    ASSERT_EQ(a.Heroine().Coord.y, depth);
    EXPECT_EQ(chicken.Coord.y, 0);
    EXPECT_EQ(chicken.Broken(), depth > Chicken::LeftBehindRows);
  }
}

// The shipped piston and thrower, built from their templates, do to her what the rules say.
TEST(HazardTemplateTest, TheShippedPistonAndThrowerKillHer) {
  for (const char* path : {"templates/ThwompCube.json", "templates/FireballThrower.json"}) {
    SCOPED_TRACE(path);
    // Declared before the arena, so it also counts errors logged while the arena and the template
    // are being built.
    eng::TestLog log;
    const bool piston = std::string(path).find("Thwomp") != std::string::npos;
    EnemyArena a(piston ? std::vector<std::string>{"#XXX#", "#X.X#", "#X@X#", "#XXX#"}
                        : std::vector<std::string>{"#X...@#", "#XXXXXX#"});
    eng::SceneObject* tmpl = a.s->engine.Assets().Template(path);
    ASSERT_NE(tmpl, nullptr);
    eng::SceneObject& o = eng::Instantiate(*tmpl, a.s->map->TilesParent.Get());
    const int x = piston ? 2 : 1;
    o.GetTransform().SetLocalPosition(a.s->map->LocalPosition({x, 0}));
    WorldObject* wo = o.Get<WorldObject>();
    ASSERT_NE(wo, nullptr);
    PlaceAt(a, *wo, x, 0);
    // The template brings its own rhythm here, so the wait is generous instead of matched to a
    // beat.
    a.Seconds(6.0f);
    EXPECT_TRUE(a.Heroine().IsDead);
    EXPECT_EQ(a.Heroine().DeathCause, piston ? "ThwompHead" : "Fireball");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  }
}

}  // namespace
}  // namespace quarn
