/*
 * Plays the opening of the game from an empty save up to the first swipe and notes when each stage
 * is reached. The same helper runs twice with one seed, and the two results must agree, so the
 * start has to be deterministic.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.hpp"
#include "game/core/GameCamera.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

struct Startup {
  // Minus one means the stage was never reached. An early return leaves the later fields at these
  // defaults, so the assertions show where the start stopped.
  int readyFrame = -1;
  int startedFrame = -1;
  Coord heroine = Coord::None;
  bool framed = false;
  std::string firstSection;
};

Startup StartAndSwipe(int seed) {
  MainGame g(seed);
  Startup s;
  s.readyFrame = g.RunUntil([&] { return Game::HasInstance() && g.game().Ready(); }, 1200);
  if (s.readyFrame < 0) return s;
  Game& game = g.game();
  // A first launch opens on the intro; the start area is hers once it has handed over.
  if (g.RunUntil([&] { return !game.IntroPlaying(); }, 900) < 0) return s;
  // The first physics steps put her inside the start area's framing trigger.
  g.input.Frames(5);
  s.framed = game.GameCamera && game.GameCamera->TargetFrame;
  if (TileMap* first = World::Instance().GetSection(0)) s.firstSection = first->Owner().Name();
  EXPECT_FALSE(game.Started) << "nothing but the player starts a fresh run";
  g.SwipeDown();
  // Counted from the swipe, not from launch, and given up after 60 frames.
  s.startedFrame = g.RunUntil([&] { return game.Started; }, 60);
  s.heroine = game.Digger ? game.Digger->Coord : Coord::None;
  return s;
}

TEST(GameStartup, FromAnEmptySaveTheStartAreaIsFramedAndTheFirstSwipeStartsTheRun) {
  const Startup a = StartAndSwipe(1);
  ASSERT_GT(a.readyFrame, 0) << "the game never became ready";
  EXPECT_EQ(a.firstSection, "Start");
  EXPECT_TRUE(a.framed) << "the camera does not frame the start area";
  ASSERT_GE(a.startedFrame, 0) << "the swipe did not start the run";

  // The first game was local to the helper and is already destroyed, so the two runs never
  // overlap.
  const Startup b = StartAndSwipe(1);
  EXPECT_EQ(a.readyFrame, b.readyFrame);
  EXPECT_EQ(a.startedFrame, b.startedFrame);
  EXPECT_EQ(a.heroine, b.heroine);
}

}  // namespace
}  // namespace quarn::test
