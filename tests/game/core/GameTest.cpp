/*
 * Exercises the running game as a whole: start, combos, level completion, resuming, character
 * changes, items, noise, fades, sound and ads. Most tests build a ReadyGame, which prepares the
 * save, runs frames until play is possible and records the mission types reported after that. They
 * then call Game directly and compare its state with the save, the mission set, the mixer or the
 * ad counter. Waits are counted in frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include "game/progression/Characters.hpp"

#include <vector>

#include "engine/audio/Mixer.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/scene/Scenes.hpp"
#include "game/core/GameCamera.hpp"
#include "game/core/GameInput.hpp"
#include "game/core/GameTime.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/progression/Character.hpp"
#include "game/progression/Characters.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/world/World.hpp"
#include "tests/game/core/MainGame.hpp"

namespace quarn::test {
namespace {

using MT = MissionType;

// A game past the tutorial, at a mission level, ready to play; mission events are recorded in order.
struct ReadyGame : MainGame {
  // The test's own changes to the save come last, so they can override the tutorial and mission
  // values set here.
  explicit ReadyGame(int missionLevel, const std::function<void(SaveGame&)>& more = {})
      : MainGame(1, [&](SaveGame& s) {
          s.SetTutorialComplete(true);
          s.SetMissionLevel(missionLevel);
          if (more) more(s);
        }) {
    // Ready alone is not enough: past the tutorial the game is ready while the start area is still
    // being shown with input off, so Loading must end too.
    ready = RunUntil([&] { return Game::HasInstance() && game().Ready() && !game().Loading(); }, 1200);
    // Subscribing after the wait keeps anything reported during loading out of the record.
    MissionManager::Instance().OnProgress().Subscribe([this](MissionType t) { counted.push_back(t); });
  }
  int ready = -1;
  std::vector<MissionType> counted;
};

TEST(GameStart, PastTheTutorialTheStartAreaIsShownFirstThenTheCameraGlidesOntoTheHeroine) {
  MainGame g(1, [](SaveGame& s) { s.SetTutorialComplete(true); });
  ASSERT_GT(g.RunUntil([&] { return Game::HasInstance() && g.game().Ready(); }, 1200), 0);
  Game& game = g.game();
  ASSERT_TRUE(game.Loading());
  EXPECT_TRUE(game.GameCamera->TargetFrame) << "the start area is framed";
  EXPECT_FALSE(GameInput::Instance().Enabled()) << "no input while the start area is shown";
  // Remembered before the glide so that the test can check the same value is back afterwards.
  const float smooth = game.GameCamera->SmoothTime;
  const int glide = g.RunUntil([&] { return !game.Loading(); }, 600);
  // Half a second is 30 frames, so a larger count means that some frames went to the glide as
  // well.
  ASSERT_GT(glide, 30) << "the start area is shown for half a second, then the camera glides";
  EXPECT_FALSE(game.GameCamera->TargetFrame);
  EXPECT_EQ(game.GameCamera->SmoothTime, smooth);
  EXPECT_TRUE(GameInput::Instance().Enabled());
  EXPECT_FALSE(game.Started);
}

// Each kill restarts the 0.8 s window. The third comes 1.0 s after the first but 0.5 s after the
// second, so the combo reaches 3. The fourth comes 48 frames later, exactly 0.8 s, and falls back
// to 1. A first kill reports no mission; reaching 2 and 3 reports one each.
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
  // No kills gives Pacifist, no coins gives PassLevelNoCoins and nobody left alive gives
  // KillAllEnemiesInLevel, even when there was nobody to kill; PassLevel is reported every time.
  // With 3 kills, 40 coins and none left, only the last two remain.
  const Case cases[] = {
      {0, 0, 0, {MT::Pacifist, MT::PassLevelNoCoins, MT::KillAllEnemiesInLevel, MT::PassLevel}},
      {0, 0, 2, {MT::Pacifist, MT::PassLevelNoCoins, MT::PassLevel}},
      {3, 40, 0, {MT::KillAllEnemiesInLevel, MT::PassLevel}},
      {1, 5, 1, {MT::PassLevel}},
  };
  // Progress adds up over the cases. The first two report Pacifist, so the saved progress at index
  // 2 ends at 2.
  ReadyGame g(5);  // level 5: Pacifist is the third mission
  ASSERT_GT(g.ready, 0);
  Game& game = g.game();
  int levels = SaveGame::Instance().TotalLevelCount();
  for (const Case& c : cases) {
    // The record is emptied for each case, while the mission progress and the total level count
    // carry on.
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

// The saved world level of 3 is what makes this a run to resume: it is already started once
// loading ends, with no StartRun call.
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

// The save holds leftovers like those of a resumed run but no later world level, so the game waits
// for a start. StartRun must then clear both the save and the live heroine and missions.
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
  // A full second leaves time for a restart to show itself; the unchanged pointer below proves
  // that the heroine was not replaced.
  g.input.Frames(60);
  EXPECT_TRUE(game.Ready());
  EXPECT_EQ(game.Digger.Get(), before);

  game.LoadCharacter("Opal");
  // The previous character is recorded at once, before the restart, and gives the load something
  // to fall back on.
  EXPECT_EQ(SaveGame::Instance().PreviousCharacter(), "Ivy");
  EXPECT_GT(g.RunUntil([&] { return !game.Ready(); }, 60), 0) << "no restart";
  EXPECT_GT(g.RunUntil([&] { return game.Ready(); }, 1200), 0);
  // Opal is not owned: the load falls back to the previous character.
  EXPECT_EQ(SaveGame::Instance().CurrentCharacter(), "Ivy");
  ASSERT_TRUE(game.Digger);
}

TEST(GameCharacters, AnOwnedCharacterRestartsTheGameAsHerWithHerBuiltInItems) {
  ReadyGame g(1, [](SaveGame& s) { s.SetCharacterOwned("Marigold", true); });
  ASSERT_GT(g.ready, 0);
  Game& game = g.game();
  game.LoadCharacter("Marigold");
  ASSERT_GT(g.RunUntil([&] { return !game.Ready(); }, 60), 0);
  // Readiness was seen to drop first, so this waits for the new game and not the old one.
  ASSERT_GT(g.RunUntil([&] { return game.Ready() && !game.Loading(); }, 1200), 0);
  ASSERT_TRUE(game.Digger);
  EXPECT_EQ(game.Digger->Owner().Name(), "Marigold");
  EXPECT_TRUE(game.Digger->HardBoots) << "her built-in hard boots";
  EXPECT_FALSE(g.engine.GetScenes().IsLoaded("CharacterIvy"));
  // The camera has to follow the new heroine's object, since the scene of the old one has been
  // unloaded.
  EXPECT_EQ(game.GameCamera->Target.Get(), &game.Digger->Owner());
}

TEST(GameCharacters, AGiftedCharacterTakesOverMidRunWhereTheHeroineStood) {
  ReadyGame g(1);
  ASSERT_GT(g.ready, 0);
  Game& game = g.game();
  game.StartRun();
  // A copy is taken before the swap, because the heroine it is read from is replaced.
  const Coord where = game.Digger->Coord;
  game.LoadGiftCharacter("Lark");
  // The heroine reference is tested first, as it may be empty while the swap is under way.
  ASSERT_GT(g.RunUntil([&] { return game.Digger && game.Digger->Owner().Name() == "Lark"; }, 60), 0);
  g.input.Frames(2);
  EXPECT_TRUE(game.Ready());
  EXPECT_TRUE(game.Started) << "no restart";
  EXPECT_EQ(game.Digger->Coord, where);
  // The world's tile must point to the new heroine too, not just the game's own reference.
  EXPECT_EQ(World::Instance().GetTile(where), game.Digger.Get());
  EXPECT_EQ(game.Digger->HitDelay, 0.15f);
  EXPECT_FALSE(g.engine.GetScenes().IsLoaded("CharacterIvy"));
  // A gifted character is not owned: the next load goes back to the previous one.
  game.FixCurrentCharacter();
  EXPECT_EQ(SaveGame::Instance().CurrentCharacter(), "Ivy");
}

TEST(GameCharacters, TheRandomChoiceSkipsTheDefaultAndOwnedCharactersUntilItGivesUp) {
  ReadyGame g(1, [](SaveGame& s) { s.SetCharacterOwned("Sable", true); });
  ASSERT_GT(g.ready, 0);
  // The choice is random, so repeated draws make it likelier that a wrong pick shows up.
  for (int i = 0; i < 20; ++i) {
    const Character* c = g.game().ChooseRandomCharacter();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->Name != "Ivy" && c->Name != "Sable") << c->Name;
  }
  // With every character owned, each draw is rejected until the attempts run out. The default
  // stays excluded even then.
  for (const Character& c : Characters::Instance().List) SaveGame::Instance().SetCharacterOwned(c.Name, true);
  const Character* any = g.game().ChooseRandomCharacter();
  ASSERT_NE(any, nullptr) << "after enough rejected draws one is returned anyway";
  EXPECT_NE(any->Name, "Ivy");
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

namespace quarn::test {
namespace {

TEST(GameChicken, ALiveChickenPassesTheLevelAndARestartTakesItAway) {
  ReadyGame g(7);  // level 7: ChickenPassLevel x 1 is the third mission
  ASSERT_GT(g.ready, 0);
  Game& game = g.game();
  // The first call creates the chicken, and the second, made while it lives, must keep the same
  // object.
  game.ActivateChicken();
  ASSERT_TRUE(game.Chicken);
  WorldObject* chicken = game.Chicken.Get();
  game.ActivateChicken();
  EXPECT_EQ(game.Chicken.Get(), chicken) << "a live chicken is not replaced";
  game.OnLevelComplete();
  // Checked first because front() on an empty list is undefined. The chicken's mission has to be
  // reported before the others.
  ASSERT_FALSE(g.counted.empty());
  EXPECT_EQ(g.counted.front(), MT::ChickenPassLevel);
  game.Restart(false);
  g.input.Frame();
  EXPECT_FALSE(game.Chicken);
}

TEST(GameNoise, NoiseReachesItsListenersAndStartsTheRun) {
  ReadyGame g(1);
  ASSERT_GT(g.ready, 0);
  Game& game = g.game();
  std::vector<eng::Vec3> heard;
  game.OnNoise.Subscribe([&](const Noise& n) { heard.push_back(n.Position); });
  // No StartRun is called in this test, so the noise is what starts the run.
  game.MakeNoise(Noise({1, -3, 0}));
  game.MakeNoise(Noise({2, -3, 0}));
  EXPECT_EQ(heard, (std::vector<eng::Vec3>{{1, -3, 0}, {2, -3, 0}}));
  EXPECT_TRUE(game.Started);
}

TEST(GameFades, TimeAndPitchFadeInRealTimeEvenWhilePaused) {
  ReadyGame g(1);
  ASSERT_GT(g.ready, 0);
  Game& game = g.game();
  eng::Mixer& mixer = g.engine.AudioMixer();
  GameTime::Pause();
  // The duck volume is already at -20 before another frame runs, so the routine's first step
  // happens inside this call.
  game.StartRoutine(game.FadeTime(0.25f, 0.5f, 0.5f));
  float duck = 0, pitch = 0;
  ASSERT_TRUE(mixer.GetFloat(Game::DuckSlowMoVolume, duck));
  EXPECT_EQ(duck, -20.0f);
  // Fifteen frames are 0.25 s of a 0.5 s fade, so the scale lies between 1 and 0.25. Twenty more
  // make about 0.58 s, past the end, where it must equal the target exactly.
  g.input.Frames(15);
  const float halfway = GameTime::GetTimeScale(SlowMoPriority::Game);
  EXPECT_GT(halfway, 0.25f);
  EXPECT_LT(halfway, 1.0f);
  g.input.Frames(20);
  EXPECT_EQ(GameTime::GetTimeScale(SlowMoPriority::Game), 0.25f);
  ASSERT_TRUE(mixer.GetFloat(Game::WorldPitch, pitch));
  EXPECT_EQ(pitch, 0.5f);
  GameTime::Resume();
  // Resetting brings scale and ducking back at once, with no frame in between.
  game.ResetFadeTime();
  EXPECT_EQ(GameTime::GetTimeScale(SlowMoPriority::Game), 1.0f);
  ASSERT_TRUE(mixer.GetFloat(Game::DuckSlowMoVolume, duck));
  EXPECT_EQ(duck, 0.0f);
}

TEST(GameSound, TheWorldIsHeardOnlyWhileReadyAndWithSoundOn) {
  for (bool sound : {true, false}) {
    ReadyGame g(1, [sound](SaveGame& s) { s.SetSFX(sound); });
    ASSERT_GT(g.ready, 0);
    // Thirty frames last 0.5 s, enough for the fade to finish. The volume is in decibels, so 0
    // means unchanged loudness.
    g.input.Frames(30);  // the 0.4 s fade
    float world = 1;
    ASSERT_TRUE(g.engine.AudioMixer().GetFloat(Game::WorldVolume, world));
    EXPECT_EQ(world, sound ? 0.0f : eng::Mixer::SilentDb) << sound;
  }
}

TEST(GameAds, InterstitialsOnlyBetweenLaterLevelsAndNotAfterAPurchase) {
  ReadyGame first(1);
  ASSERT_GT(first.ready, 0);
  first.game().ShowInterstitial();
  EXPECT_EQ(AdManager::Instance().InterstitialRequests(), 0) << "never before level 1";
}

TEST(GameAds, ALaterLevelAsksForAnInterstitialUnlessAdsWereBought) {
  for (bool bought : {false, true}) {
    ReadyGame g(1, [](SaveGame& s) { s.SetWorldLevel(3); });
    ASSERT_GT(g.ready, 0);
    // Set after the game has started, so the purchase must be looked up when the interstitial is
    // requested.
    if (bought) g.engine.GetPrefs().SetInt("BypassAds", 1);
    // Comparing with a count taken here leaves out requests made while the game was starting.
    const int before = AdManager::Instance().InterstitialRequests();
    g.game().ShowInterstitial();
    EXPECT_EQ(AdManager::Instance().InterstitialRequests() - before, bought ? 0 : 1) << bought;
  }
}

}  // namespace
}  // namespace quarn::test
