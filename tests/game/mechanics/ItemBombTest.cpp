/*
 * Bomb blasts are played out on small drawn maps to check which cells burn, what breaks and what
 * is spared. BombTest builds the arena, a bomb and a fire effect whose living particles serve as a
 * count of burnt cells, and the derived fixtures supply the maps. A test drops the bomb through
 * the heroine, which takes one from her stock, then runs the arena for six seconds so that the
 * blast is over before results are read. Row 0 is the top row of a drawing.
 */
#include <gtest/gtest.h>

#include "engine/fx/ParticleEmitter.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/loop/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/enemies/EnemyPatrol.hpp"
#include "game/mechanics/Bomb.hpp"
#include "game/mechanics/StoreCube.hpp"
#include "tests/game/enemies/EnemyArena.hpp"

namespace quarn {
namespace {

using test::EnemyArena;
using test::Mover;

// Stands in for the final dragon's hit box, which the blast treats specially; its own behaviour is not
// at stake here.
class FinalDragonHitBox : public eng::ComponentOf<FinalDragonHitBox, WorldObject> {
 public:
  // Has to be set before a blast can reach the box, because OnHit writes through it. Several boxes
  // may share one counter.
  int* Hits = nullptr;
  void OnHit(eng::Vec3, WorldObject*, WorldObject*) override { ++*Hits; }
  static void Describe(eng::TypeBuilder<FinalDragonHitBox>& t) {
    t.Name("FinalDragonHitBox").Base<WorldObject>();
  }
};

class BombTest : public testing::Test {
 protected:
  explicit BombTest(const std::vector<std::string>& rows) : a(rows) {
    a.s->engine.RegisterType(eng::TypeOf<FinalDragonHitBox>());
    eng::SceneObject& o = a.s->engine.CreateObject("Bomb");
    bomb = &o.Add<Bomb>();
    eng::SceneObject& fire = a.s->engine.CreateObject("Fire", &o);
    // Three long-lived particles a cell, so the count shows how many cells burnt.
    eng::ParticleEffect effect;
    effect.name = "TestFlame";
    effect.bursts[0] = {0, 3, 3};
    effect.burstCount = 1;
    // A life of 60 outlasts the seconds a test runs, and the largest capacity keeps the cap from
    // cutting the count short.
    effect.lifeMin = effect.lifeMax = 60;
    effect.capacity = eng::ParticleEffect::MaxCapacity;
    a.s->engine.Particles().Add(effect);
    flame = &a.s->engine.CreateObject("Flame", &fire).Add<eng::ParticleEmitter>();
    // The emitter refers to its effect by name, so this must match the name added to the particle
    // system above.
    flame->Effect = "TestFlame";
    bomb->FireEffect = &fire;
  }
  template <class T>
  T& Place(int x, int y, bool hermetic) {
    // The transform, Coord and the map's tile slot must name the same cell, or the drawn position
    // and the grid would disagree.
    eng::SceneObject& o = a.s->engine.CreateObject("O", a.s->map->TilesParent.Get());
    o.GetTransform().SetLocalPosition(a.s->map->LocalPosition({x, y}));
    o.Add<eng::BoxCollider>().Size = {1, 1, 1};
    T& t = o.Add<T>();
    t.Hermetic = hermetic;
    t.Coord = {a.s->map->Index, x, y};
    a.s->map->SetTileAt(x, y, &t);
    return t;
  }
  EnemyArena a;
  Bomb* bomb = nullptr;
  eng::ParticleEmitter* flame = nullptr;
};

class BombPocketTest : public BombTest {
 protected:
  // The pocket is columns 4 to 6 of rows 2 and 3, closed by '=' tiles above and beside it and by
  // 'X' tiles below.
  BombPocketTest()
      : BombTest({
            "#.........#",
            "#.c=====..#",
            "#..=...=..#",
            "#..=.@.=.c#",
            "#..=XXX=..#",
            "#XXXXXXXXX#",
        }) {}
};

TEST_F(BombPocketTest, BlastFillsTheClosedPocketBreaksItsWallsAndGoesNoFurther) {
  a.Seconds(0.6f);
  EnemyPatrol& pig = a.Add<EnemyPatrol>('k', 6, 2, Mover::None, 10);
  Digger& d = a.Heroine();
  d.Bombs = 1;
  ASSERT_TRUE(bomb->Drop(d));
  EXPECT_EQ(d.Bombs, 0);
  EXPECT_FALSE(bomb->Drop(d)) << "no bomb left, and the first still burns";
  a.Seconds(6.0f);
  EXPECT_FALSE(bomb->Exploding());
  // The seven '=' tiles that share an edge with the pocket are gone. The corners at (3, 1) and (7,
  // 1) touch it only diagonally and stay, as do the tiles below the broken side walls, so fire
  // does not travel on through a wall it breaks.
  EXPECT_EQ(a.Dump(), (std::vector<std::string>{
                          "#.........#",
                          "#.c=...=..#",
                          "#.........#",
                          "#....@...c#",
                          "#..=XXX=..#",
                          "#XXXXXXXXX#",
                      }));
  EXPECT_FALSE(d.IsDead) << "her own cell never burns";
  EXPECT_TRUE(pig.Broken());
  EXPECT_EQ(a.link.kills, 1) << "the kill is hers";
  EXPECT_EQ(a.link.Missions(MissionType::KillEnemiesWithBombs), 1);
  EXPECT_EQ(d.Coins, 10);
  // At three particles a cell, passing 30 takes at least eleven cells. The five open ones around
  // her give just 15, so the cells of struck tiles must burn too.
  EXPECT_GT(flame->GetParticles().size(), 30u) << "each burnt cell throws the first burst's count";
  EXPECT_NEAR(eng::Time::Scale(), 1.0, 1e-4) << "normal speed again";
  EXPECT_EQ(a.link.fades.front(), 0.2f);
}

class BombOpenTest : public BombTest {
 protected:
  BombOpenTest()
      : BombTest({
            "#.........#",
            "#.........#",
            "#....@....#",
            "#XXXXXXXXX#",
        }) {}
};

TEST_F(BombOpenTest, StoreCubesAreBombProofAndTheFinalDragonIsStruckOnce) {
  a.Seconds(0.6f);
  StoreCube& store = Place<StoreCube>(4, 2, true);
  store.Breakable = &store.Owner().Add<test::GridBreakable>();
  // Three boxes share this counter, so a total of 1 after a blast means one strike for the dragon,
  // not one for each box.
  int dragonHits = 0;
  Place<FinalDragonHitBox>(7, 2, true).Hits = &dragonHits;
  Place<FinalDragonHitBox>(7, 1, true).Hits = &dragonHits;
  Place<FinalDragonHitBox>(8, 2, true).Hits = &dragonHits;
  a.Heroine().Bombs = 3;
  ASSERT_TRUE(bomb->Drop(a.Heroine()));
  a.Seconds(6.0f);
  EXPECT_FALSE(store.Broken());
  EXPECT_EQ(a.At(4, 2), &store);
  EXPECT_EQ(dragonHits, 1);
  EXPECT_EQ(a.Heroine().Bombs, 2);
  // The button reuses its bomb: the next blast starts with a fresh list of burnt cells.
  ASSERT_TRUE(bomb->Drop(a.Heroine()));
  a.Seconds(6.0f);
  EXPECT_EQ(dragonHits, 2);
}

}  // namespace
}  // namespace quarn
