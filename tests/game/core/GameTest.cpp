#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider.hpp"
#include "game/core/GameCamera.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/world/World.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

using MT = MissionType;

// A game past the tutorial, at a mission level, ready to play; mission events are recorded in order.
struct ReadyGame : MainGame {
  explicit ReadyGame(int missionLevel, const std::function<void(SaveGame&)>& more = {})
      : MainGame(1, [&](SaveGame& s) {
          s.SetTutorialComplete(true);
          s.SetMissionLevel(missionLevel);
          if (more) more(s);
        }) {
    ready = RunUntil([&] { return Game::HasInstance() && game().Ready(); }, 1200);
    MissionManager::Instance().OnProgress().Subscribe([this](MissionType t) { counted.push_back(t); });
  }
  int ready = -1;
  std::vector<MissionType> counted;
};

TEST(GameCombo, KillsWithinEightTenthsOfASecondChainAndALaterKillStartsAgain) {
  ReadyGame g(10);  // level 10 counts two-kill combos
  ASSERT_GT(g.ready, 0);
  Game& game = g.game();
  WorldObject& enemy = *game.Digger;  // only its tile is read
  game.DiggerKilledEnemy(enemy);
  EXPECT_EQ(game.Combo, 1);
  g.input.Frames(30);  // 0.5 s
  game.DiggerKilledEnemy(enemy);
  EXPECT_EQ(game.Combo, 2);
  g.input.Frames(30);
  game.DiggerKilledEnemy(enemy);
  EXPECT_EQ(game.Combo, 3);
  g.input.Frames(48);  // 0.8 s: too late
  game.DiggerKilledEnemy(enemy);
  EXPECT_EQ(game.Combo, 1);
  EXPECT_EQ(game.LevelKillCount, 4);
  EXPECT_EQ(g.counted, (std::vector<MissionType>{MT::MakeTwoCombo, MT::MakeThreeCombo}));
  const MissionSet& set = *MissionManager::Instance().CurrentMissionSet();
  EXPECT_EQ(set.Missions[0].Mission.Type, MT::MakeTwoCombo);
  EXPECT_EQ(set.Missions[0].Progress, 1);
}

TEST(GameLevelComplete, CountsTheLevelsMissionsInOrderThenZeroesTheCounters) {
  struct Case {
    int kills, coins, leftAlive;
    std::vector<MissionType> expected;
  };
  const Case cases[] = {
      {0, 0, 0, {MT::Pacifist, MT::PassLevelNoCoins, MT::KillAllEnemiesInLevel, MT::PassLevel}},
      {0, 0, 2, {MT::Pacifist, MT::PassLevelNoCoins, MT::PassLevel}},
      {3, 40, 0, {MT::KillAllEnemiesInLevel, MT::PassLevel}},
      {1, 5, 1, {MT::PassLevel}},
  };
  ReadyGame g(5);  // level 5: Pacifist is the third mission
  ASSERT_GT(g.ready, 0);
  Game& game = g.game();
  int levels = SaveGame::Instance().TotalLevelCount();
  for (const Case& c : cases) {
    g.counted.clear();
    game.LevelKillCount = c.kills;
    game.CoinsGrabbed = c.coins;
    game.EnemiesLeftAliveInLevel = c.leftAlive;
    game.OnLevelComplete();
    EXPECT_EQ(g.counted, c.expected) << c.kills << " kills, " << c.coins << " coins, " << c.leftAlive
                                     << " left";
    EXPECT_EQ(SaveGame::Instance().TotalLevelCount(), ++levels);
    EXPECT_EQ(game.LevelKillCount + game.CoinsGrabbed + game.EnemiesLeftAliveInLevel, 0);
  }
  // The level's progress is saved for a run resumed later.
  EXPECT_EQ(SaveGame::Instance().MissionProgress(2), 2);
}

TEST(GameLevelComplete, SavesTheHeroinesCoinsBombsAndActiveItems) {
  ReadyGame g(1);
  ASSERT_GT(g.ready, 0);
  Game& game = g.game();
  game.Digger->Coins = 75;
  game.Digger->Bombs = 4;
  game.Digger->HardBoots = true;
  game.OnLevelComplete();
  SaveGame& save = SaveGame::Instance();
  EXPECT_EQ(save.DiggerCoins(), 75);
  EXPECT_EQ(save.DiggerBombs(), 4);
  EXPECT_TRUE(save.ItemActive("HardBoots"));
  EXPECT_FALSE(save.ItemActive("BombX1"));
}

TEST(GameResume, ALaterLevelStartsTheRunWithoutInputAndRestoresCoinsBombsItemsAndMissions) {
  ReadyGame g(1, [](SaveGame& s) {
    s.SetWorldLevel(3);
    s.SetDiggerCoins(120);
    s.SetDiggerBombs(2);
    s.SetItemActive("HardBoots", true);
    s.SetMissionProgress(0, 7);
    s.SetMissionProgress(1, 3);
  });
  ASSERT_GT(g.ready, 0);
  Game& game = g.game();
  EXPECT_TRUE(game.Started);
  EXPECT_EQ(game.Digger->Coins, 120);
  EXPECT_EQ(game.Digger->Bombs, 2);
  EXPECT_TRUE(game.Digger->HardBoots);
  const MissionSet& set = *MissionManager::Instance().CurrentMissionSet();
  EXPECT_EQ(set.Missions[0].Progress, 7);
  EXPECT_EQ(set.Missions[1].Progress, 3);
  EXPECT_EQ(set.Missions[2].Progress, 0);
  EXPECT_EQ(SaveGame::Instance().WorldLevel(), 3);
}

TEST(GameResume, AFreshRunClearsWhatTheLastRunLeftInTheSave) {
  ReadyGame g(1, [](SaveGame& s) {
    s.SetDiggerCoins(120);
    s.SetDiggerBombs(2);
    s.SetSaveMeCount(2);
    s.SetItemActive("HardBoots", true);
    s.SetMissionProgress(0, 7);
  });
  ASSERT_GT(g.ready, 0);
  Game& game = g.game();
  EXPECT_FALSE(game.Started);
  game.StartRun();
  SaveGame& save = SaveGame::Instance();
  EXPECT_EQ(save.DiggerCoins() + save.DiggerBombs() + save.SaveMeCount() + save.MissionProgress(0), 0);
  EXPECT_FALSE(save.ItemActive("HardBoots"));
  EXPECT_FALSE(game.Digger->HardBoots);
  EXPECT_EQ(MissionManager::Instance().CurrentMissionSet()->Missions[0].Progress, 0);
}

TEST(GameCharacters, LoadingTheCurrentCharacterDoesNothingAnotherRestarts) {
  ReadyGame g(1);
  ASSERT_GT(g.ready, 0);
  Game& game = g.game();
  Digger* before = game.Digger.Get();
  game.LoadCharacter("Ivy");
  g.input.Frames(60);
  EXPECT_TRUE(game.Ready());
  EXPECT_EQ(game.Digger.Get(), before);

  game.LoadCharacter("Opal");
  EXPECT_EQ(SaveGame::Instance().PreviousCharacter(), "Ivy");
  EXPECT_GT(g.RunUntil([&] { return !game.Ready(); }, 60), 0) << "no restart";
  EXPECT_GT(g.RunUntil([&] { return game.Ready(); }, 1200), 0);
  // Opal is not owned: the load falls back to the previous character.
  EXPECT_EQ(SaveGame::Instance().CurrentCharacter(), "Ivy");
  ASSERT_TRUE(game.Digger);
}

TEST(GameItems, UnknownNamesAreLoggedAndGiveNothing) {
  ReadyGame g(1);
  ASSERT_GT(g.ready, 0);
  EXPECT_EQ(g.game().GetItem(""), nullptr);
  EXPECT_NE(g.game().GetItem("HardBoots"), nullptr);
  EXPECT_EQ(g.game().GetItem("Jetpack"), nullptr);
}

}  // namespace
}  // namespace quarn::test
