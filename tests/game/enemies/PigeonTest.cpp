/*
 * Checks how a pigeon sleeps, wakes and leaves its cell. Noise is the only thing that wakes it
 * here: two tests run in a bare arena, where the test either hands it a noise itself or leaves it
 * asleep, and the last one starts the whole game to prove that the game's own noise gets through.
 */
#include "game/enemies/Pigeon.hpp"

#include <gtest/gtest.h>

#include "engine/assets/AssetDb.hpp"
#include "game/core/Noise.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "tests/game/core/MainGame.hpp"
#include "tests/game/enemies/EnemyArena.hpp"

namespace quarn {
namespace {

using test::EnemyArena;
using test::Mover;

// Gives a point dx world units to the side of the object, for placing a noise at an exact distance
// from it.
eng::Vec3 Offset(const WorldObject& wo, float dx) {
  return wo.Owner().GetTransform().Position() + eng::Vec3{dx, 0, 0};
}

// The limit itself is excluded: a noise at 2.0 units leaves the pigeon asleep in its cell, one at
// 1.9 wakes it. The cell is given up at that moment, while the bird itself stays active until it
// has flown out.
TEST(PigeonTest, ANoiseWithinTwoUnitsWakesItOnceAndItFliesOffFreeingItsCell) {
  EnemyArena a({
      "#@.....#",
      "#XXXXXX#",
  });
  Pigeon& pigeon = a.Add<Pigeon>('p', 4, 0, Mover::None);
  const eng::Vec3 perch = pigeon.Owner().GetTransform().Position();
  pigeon.OnNoise(Noise(Offset(pigeon, -2.0f)));
  EXPECT_FALSE(pigeon.Awake()) << "two units away is too far";
  EXPECT_EQ(a.At(4, 0), &pigeon);
  pigeon.OnNoise(Noise(Offset(pigeon, -1.9f)));
  EXPECT_TRUE(pigeon.Awake());
  EXPECT_EQ(a.At(4, 0), nullptr) << "its cell is free as soon as it takes off";
  a.Seconds(0.5f);
  EXPECT_GT(pigeon.Owner().GetTransform().Position().y, perch.y + 1) << "it flies up";
  a.Seconds(3.0f);
  EXPECT_FALSE(pigeon.Owner().ActiveSelf()) << "gone once out of the tower";
  EXPECT_FALSE(pigeon.Broken());
}

// Without the game controller no noise reaches it, so it sleeps on: she lands on it and breaks it.
TEST(PigeonTest, ASleepingPigeonUnderHerBreaksUnderHerBlow) {
  EnemyArena a({
      "#X@X#",
      "#X=X#",
      "#X.X#",
      "#XXX#",
  });
  Pigeon& pigeon = a.Add<Pigeon>('p', 2, 2, Mover::None);
  a.Seconds(0.6f);
  a.s->Frame("D");
  a.Seconds(1.0f);
  ASSERT_EQ(a.Heroine().Coord.y, 1) << "she stands on the pigeon";
  a.s->Frame("D");
  a.Seconds(1.0f);
  EXPECT_TRUE(pigeon.Broken());
  EXPECT_FALSE(pigeon.Awake());
  EXPECT_EQ(a.Heroine().Coord.y, 2);
}

// In the real game the heroine's noise reaches every pigeon through the game controller.
TEST(PigeonTest, TheGamesNoiseReachesAPigeonSetUpInTheTower) {
  test::MainGame g(1, [](SaveGame& s) { s.SetTutorialComplete(true); });
  ASSERT_GT(g.RunUntil([&] { return Game::HasInstance() && g.game().Ready(); }, 1200), 0);
  Game& game = g.game();
  World& world = World::Instance();
  const quarn::Coord at = game.Digger->Coord;
  TileMap* map = world.GetSection(at.Section);
  ASSERT_NE(map, nullptr);
  // Rows grow downward, so the cell above her has the smaller y. It must be empty, because the
  // pigeon is about to be put there.
  const quarn::Coord above{at.Section, at.x, at.y - 1};
  ASSERT_EQ(world.GetTile(above), nullptr) << "the start cell has room above her";
  eng::SceneObject* tmpl = g.engine.Assets().Template("templates/Pigeon.json");
  ASSERT_NE(tmpl, nullptr);
  auto* pigeon = dynamic_cast<Pigeon*>(map->InstantiateFromTemplate(*tmpl, {-1, above.x, above.y}));
  ASSERT_NE(pigeon, nullptr);
  // The noise is made at the heroine and not at the pigeon; one cell up is near enough for it to
  // wake.
  game.MakeNoise(Noise(game.Digger->Owner().GetTransform().Position()));
  EXPECT_TRUE(pigeon->Awake());
  EXPECT_EQ(world.GetTile(above), nullptr);
}

}  // namespace
}  // namespace quarn
