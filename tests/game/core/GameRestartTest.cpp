/*
 * Runs the whole game to check what a restart changes and when progress reaches the stored
 * preferences. Each test waits for the game to become ready, changes the save, then restarts or
 * pauses and looks at the result. After a restart the tests wait for readiness to drop before
 * waiting for it to return.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/gui/Gui.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/world/World.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

// A missing root or child also gives false, so only a true result proves that the object exists.
// ActiveSelf reads the child's own switch, not its parents'.
bool Active(eng::Engine& engine, const char* path) {
  eng::SceneObject* worlds = engine.Find("Worlds", eng::IncludeInactive::Yes);
  eng::SceneObject* child = worlds ? worlds->Child(path) : nullptr;
  return child && child->ActiveSelf();
}

// The instance check comes first because there may be no Game to ask during the first frames.
int ReadyFrames(MainGame& g) {
  return g.RunUntil([&] { return Game::HasInstance() && g.game().Ready(); }, 1200);
}

TEST(GameRestart, SwitchingTowerRestartsAtTheTopWithTheTowersObjectsAndDragon) {
  MainGame g(1, [](SaveGame& s) { s.SetTutorialComplete(true); });
  ASSERT_GT(ReadyFrames(g), 0);
  Game& game = g.game();
  EXPECT_TRUE(Active(g.engine, "Default"));
  EXPECT_FALSE(Active(g.engine, "Gothic"));
  game.StartRun();
  SaveGame::Instance().SetCurrentTower("Halloween");
  // The tower is chosen before this call. The world objects are switched inside it, as the checks
  // below run before another frame does.
  game.Restart(true);
  EXPECT_FALSE(game.Started);
  EXPECT_EQ(SaveGame::Instance().WorldLevel(), 1);
  EXPECT_TRUE(Active(g.engine, "Gothic"));
  EXPECT_FALSE(Active(g.engine, "Default"));
  // Without this wait the next one could be met by the readiness left over from before the
  // restart.
  EXPECT_GT(g.RunUntil([&] { return !game.Ready(); }, 5), 0);
  ASSERT_GT(ReadyFrames(g), 0);
  EXPECT_EQ(game.CurrentWorld(), WorldEvent::Halloween);
  ASSERT_TRUE(game.Dragon);
  EXPECT_EQ(game.Dragon->Name(), "DragonHalloween");
  EXPECT_FALSE(g.engine.GetScenes().IsLoaded("Dragon"));
  ASSERT_TRUE(game.Digger);
  EXPECT_EQ(game.Digger->Coord.Section, 0) << "she starts again at the top";
}

TEST(GameRestart, TheSeasonalTowerFollowsTheDateAndItsChangeIsLoggedOnce) {
  eng::TestLog log;
  MainGame g(1, {}, "2026-10-30T12:00");
  ASSERT_GT(ReadyFrames(g), 0);
  Game& game = g.game();
  EXPECT_EQ(game.CurrentEvent, WorldEvent::Halloween);
  EXPECT_EQ(game.CurrentWorld(), WorldEvent::Halloween);
  EXPECT_TRUE(log.Contains("Event was set to Halloween"));
  // Clearing here limits the later search to what the restart itself logs.
  log.Clear();
  game.Restart(false);
  ASSERT_GT(g.RunUntil([&] { return !game.Ready(); }, 5), 0);
  ASSERT_GT(ReadyFrames(g), 0);
  EXPECT_FALSE(log.Contains("Event was set to"));
  // The player's own choice wins over the season.
  SaveGame::Instance().SetCurrentTower("Default");
  EXPECT_EQ(game.CurrentWorld(), WorldEvent::Halloween) << "\"Default\" is no choice: the event stays";
}

TEST(GameRestart, SendingTheAppToTheBackgroundSavesAtOnce) {
  MainGame g(1);
  ASSERT_GT(ReadyFrames(g), 0);
  SaveGame::Instance().SetTotalLevelCount(42);
  const std::string before = g.engine.GetPrefs().GetString("savegame");
  EXPECT_EQ(before.find("42"), std::string::npos);
  // The pause is only queued here; the next frame handles it and writes the save.
  g.engine.QueueAppPause(true);
  g.input.Frame();
  EXPECT_NE(g.engine.GetPrefs().GetString("savegame").find("\"TotalLevelCount\":\"42\""), std::string::npos)
      << g.engine.GetPrefs().GetString("savegame");
}

}  // namespace
}  // namespace quarn::test
