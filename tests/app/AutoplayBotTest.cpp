#include "app/AutoplayBot.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/EnemyFollow.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldObject.hpp"
#include "tests/game/core/MainGame.hpp"
#include "tests/game/enemies/EnemyArena.hpp"
#include "tests/helpers/MiniSection.hpp"

namespace quarn {
namespace {

using test::MiniSection;

// Turns a decision into the text MiniSection's Frame takes; no decision becomes an empty string,
// so the frame still runs but without a swipe.
const char* Flags(std::optional<eng::SwipeDirection> d) {
  if (!d) return "";
  switch (*d) {
    case eng::SwipeDirection::Left:
      return "L";
    case eng::SwipeDirection::Right:
      return "R";
    case eng::SwipeDirection::Down:
      return "D";
    case eng::SwipeDirection::Up:
      return "U";
  }
  // Reached only if the enum holds a value other than the four above, which then counts as no
  // swipe.
  return "";
}

// Plays the bot's decisions as the flags a swipe raises, one decision every few frames.
void Play(MiniSection& s, AutoplayBot& bot, int decisions) {
  // The swipe is raised for a single frame and the further twelve let the move or blow play out
  // before the bot is asked again, so 40 decisions cover 520 frames.
  for (int i = 0; i < decisions; ++i) {
    s.Frame(Flags(bot.Decide(*s.world, *s.digger)));
    s.Frames(12);
  }
}

TEST(AutoplayBotTest, GreedyFindsTheBreakableFloorOnEachRowAndDigsDown) {
  MiniSection s({
      "#@....#",
      "#XX=XX#",
      "#.....#",
      "#=XXXX#",
      "#.....#",
      "#XXXXX#",
  });
  AutoplayBot bot(AutoplayBot::Kind::Greedy, 1);
  Play(s, bot, 40);
  // Cells count from the top left with the wall as x 0, so (3, 1) and (1, 3) are the two '=' cells
  // in her way. Row 5 has no breakable cell, which makes row 4 the deepest she can stand.
  EXPECT_EQ(s.digger->Coord.y, 4);
  EXPECT_EQ(s.At(3, 1), nullptr);
  EXPECT_EQ(s.At(1, 3), nullptr);
  EXPECT_TRUE(s.HeroineWalker().IsGrounded);
}

TEST(AutoplayBotTest, GreedyClearsABlockBesideHerWhenItOpensTheWayDown) {
  MiniSection s({
      "#@=..#",
      "#XX=X#",
      "#....#",
      "#XXXX#",
  });
  AutoplayBot bot(AutoplayBot::Kind::Greedy, 1);
  Play(s, bot, 30);
  // She starts at x 1 and the only breakable floor is at x 3, so she has to clear the block at x 2
  // first. Row 2 is the lowest open row.
  EXPECT_EQ(s.digger->Coord.y, 2);
}

TEST(AutoplayBotTest, GreedyChoicesByCell) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    eng::SwipeDirection expected;
  };
  // In the first case she is at x 2 and the coin at x 4 with nothing between, so the coin wins
  // although the whole floor is breakable. In the second the block at x 2 shuts off the coin at x
  // 1, and she digs instead.
  const Case cases[] = {
      {"coin two cells right beats the floor below", {"#.@.c.#", "#=====#"}, eng::SwipeDirection::Right},
      {"coin behind a block is not chased", {"#c=@..#", "#=====#"}, eng::SwipeDirection::Down},
      {"breakable floor below", {"#..@..#", "#XX=XX#"}, eng::SwipeDirection::Down},
      {"nearest breakable floor on the left", {"#.=.@.#", "#X=XXX#"}, eng::SwipeDirection::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MiniSection s(c.rows);
    // Gives her time to settle on the floor, since an ungrounded heroine gets no command.
    s.Frames(30);
    AutoplayBot bot(AutoplayBot::Kind::Greedy, 1);
    EXPECT_EQ(bot.Decide(*s.world, *s.digger), c.expected);
  }
}

// Enemies, hazards and pits round her: 'e' is a warrior pig; the cells listed under spikes are turned
// into spikes. Two frames place her; the enemies have not left their cells yet.
TEST(AutoplayBotTest, GreedyFacesEnemiesAndKeepsClearOfHazards) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int>> spikes;
    eng::SwipeDirection expected;
  };
  // In the gap case the coin at x 5 lies beyond the hole at x 4, and the spike is at (4, 2) under
  // that hole, so going right would drop her onto it. In the cracked floor case digging at x 3
  // would land her on the '%' at (3, 3), right above the spike at (3, 4); the floor at x 5 leads
  // down instead.
  const Case cases[] = {
      {"enemy beside her on the right is struck", {"#..@e.#", "#XXXXX#"}, {}, eng::SwipeDirection::Right},
      {"enemy beside her on the left is struck", {"#.e@..#", "#XXXXX#"}, {}, eng::SwipeDirection::Left},
      {"enemy right above her is struck", {"#XXeXX#", "#..@..#", "#XX=XX#"}, {}, eng::SwipeDirection::Up},
      {"enemy coming along the row: dig rather than grab the coin",
       {"#.c@..e#", "#XX=XXX#"},
       {},
       eng::SwipeDirection::Down},
      {"a breakable spike below is not dug; the floor beside is",
       {"#..@..#", "#X==XX#"},
       {{3, 1}},
       eng::SwipeDirection::Left},
      {"no dig that drops her onto a spike",
       {"#..@..#", "#X=.XX#", "#XX=XX#"},
       {{3, 2}},
       eng::SwipeDirection::Left},
      {"no coin across a gap over a spike",
       {"#..@.c#", "#XXX.X#", "#XXX=X#"},
       {{4, 2}},
       eng::SwipeDirection::Left},
      {"no dig onto a cracked floor over a spike",
       {"#..@...#", "#XX=X=X#", "#XX.X.X#", "#XX%X=X#", "#XX=X.X#", "#XXXX=X#"},
       {{3, 4}},
       eng::SwipeDirection::Right},
      // The nearest gap drops her into a pocket walled and floored with unbreakable blocks.
      {"no drop into a pit with no way further down",
       {"#..@....#", "#X.XXX=X#", "#X.XX..X#", "#XXXX==X#", "#.......#", "#XXXX=XX#"},
       {},
       eng::SwipeDirection::Right},
      {"a moving block jammed beside a pit is no way out of it",
       {"#...@..#", "#XX.XX=#", "#XM.XX.#", "#XXXXX=#"},
       {},
       eng::SwipeDirection::Right},
      {"a moving block with room below it is a way out of the pit",
       {"#...@..#", "#XX.XX=#", "#XM.XX.#", "#X.XXX=#"},
       {},
       eng::SwipeDirection::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MiniSection s(c.rows);
    // Each listed cell must already hold a block in the drawing, because At returns null for an
    // empty cell. The block is retyped before the first frame runs.
    for (auto [x, y] : c.spikes) s.At(x, y)->WorldObjectType = WorldObjectType::Spike;
    s.Frames(2);
    // So few frames need not be enough for her to land, and running more would let the enemies
    // move, so the flag is set by hand.
    s.HeroineWalker().IsGrounded = true;
    AutoplayBot bot(AutoplayBot::Kind::Greedy, 1);
    EXPECT_EQ(bot.Decide(*s.world, *s.digger), c.expected);
  }
}

// She holds her next command a while, then digs on:
// - a creature by the open shaft over her would follow her down (she strikes it when it drops above her);
// - the floor under her is gone but she has not dropped yet, and a blow now would land unseen on
//   whatever she falls onto.
TEST(AutoplayBotTest, GreedyWaitsBeforeDigging) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int>> broken;  // taken off the grid once she stands
    // How many calls of Decide in a row must return nothing before the dig.
    int waitFrames;
  };
  const Case cases[] = {
      {"creature in the row above",
       {"#e....#", "#XX.XX#", "#..@..#", "#XX=XX#"},
       {},
       AutoplayBot::MaxWaitFrames},
      {"creature at the top of a long shaft",
       {"#e....#", "#XX.XX#", "#XX.XX#", "#XX.XX#", "#..@..#", "#XX=XX#"},
       {},
       AutoplayBot::MaxWaitFrames},
      {"her floor just broken", {"#..@..#", "#XX=XX#", "#XX=XX#"}, {{3, 1}}, AutoplayBot::MaxFallWaitFrames},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MiniSection s(c.rows);
    s.Frames(2);
    // Done after she is placed, so that she is still marked as standing while the cell under her,
    // (3, 1), is already empty.
    for (auto [x, y] : c.broken) s.At(x, y)->RemoveCoord();
    s.HeroineWalker().IsGrounded = true;
    AutoplayBot bot(AutoplayBot::Kind::Greedy, 1);
    // No frame runs between the calls, so the wait is measured in calls of Decide. The creature
    // never moves away either: the Down that follows comes from the limit running out, not from a
    // change in the section.
    for (int i = 0; i < c.waitFrames; ++i) ASSERT_EQ(bot.Decide(*s.world, *s.digger), std::nullopt) << i;
    EXPECT_EQ(bot.Decide(*s.world, *s.digger), eng::SwipeDirection::Down) << "she does not wait for ever";
  }
}

TEST(AutoplayBotTest, RandomBotRepeatsItsChoicesForTheSameSeedAndNeverSwipesUp) {
  MiniSection s({"#..@..#", "#XXXXX#"});
  s.Frames(30);
  AutoplayBot a(AutoplayBot::Kind::Random, 7), b(AutoplayBot::Kind::Random, 7);
  int downs = 0;
  for (int i = 0; i < 200; ++i) {
    // Neither bot's choice is played, so both see the same unchanged section on every turn and can
    // differ only through their own random draws.
    auto da = a.Decide(*s.world, *s.digger);
    ASSERT_EQ(da, b.Decide(*s.world, *s.digger));
    // Must stop the test here, because the lines below dereference the decision.
    ASSERT_TRUE(da.has_value());
    EXPECT_NE(*da, eng::SwipeDirection::Up);
    downs += *da == eng::SwipeDirection::Down;
  }
  // The limits lie 30 either side of 100, half of the 200 decisions; the fixed seed keeps the
  // count from varying between runs.
  EXPECT_GT(downs, 70);
  EXPECT_LT(downs, 130);
}

TEST(AutoplayBotTest, BotNamesAndABusyHeroine) {
  EXPECT_EQ(AutoplayBot::KindFromName("greedy"), AutoplayBot::Kind::Greedy);
  EXPECT_EQ(AutoplayBot::KindFromName("random"), AutoplayBot::Kind::Random);
  // Names match by exact case, and an unknown one gives no kind rather than a default.
  EXPECT_EQ(AutoplayBot::KindFromName("Greedy"), std::nullopt);
  MiniSection s({"#..@..#", "#.....#", "#.....#", "#.....#", "#XXXXX#"});
  s.digger->GetWalker()->IsGrounded = false;  // mid-fall: no command
  AutoplayBot bot(AutoplayBot::Kind::Greedy, 1);
  EXPECT_EQ(bot.Decide(*s.world, *s.digger), std::nullopt);
}

// In the air she swings up only at a wild pig dropping onto her: one standing on a ledge over her, or a
// creature of a kind that does not chase her down, is left alone.
TEST(AutoplayBotTest, GreedySwingsUpInTheAirAtAWildPigFallingOntoHer) {
  struct Case {
    const char* name;
    bool chaser, pigFalling;
    std::optional<eng::SwipeDirection> expected;
  };
  for (const Case& c : {Case{"PigFallingOnHer", true, true, eng::SwipeDirection::Up},
                        Case{"PigStandingOverHer", true, false, std::nullopt},
                        Case{"OtherCreatureFalling", false, true, std::nullopt}}) {
    SCOPED_TRACE(c.name);
    test::EnemyArena a({"#.....#", "#.....#", "#..@..#", "#.....#", "#XXXXX#"});
    Enemy& pig = c.chaser ? static_cast<Enemy&>(a.Add<EnemyFollow>('p', 3, 1, test::Mover::Walker))
                          : a.Add<Enemy>('k', 3, 1, test::Mover::Walker);
    pig.Walker->IsGrounded = !c.pigFalling;
    a.Heroine().GetWalker()->IsGrounded = false;
    AutoplayBot bot(AutoplayBot::Kind::Greedy, 1);
    EXPECT_EQ(bot.Decide(*a.s->world, a.Heroine()), c.expected);
  }
}

// The greedy bot plays the shipped game for 40 s of play, with the chicken at her heels from the
// start or without it; the most sections the tower held alive at once, and the rows she got down.
struct Descent {
  int peakSections = 0;
  int rows = 0;
  bool chickenLived = false;
};

Descent PlayAWhile(bool chicken) {
  test::MainGame g(4, [](SaveGame& s) { s.SetTutorialComplete(true); });
  Descent d;
  if (g.RunUntil([&] { return Game::HasInstance() && g.game().Ready() && !g.game().Loading(); }, 1200) < 0)
    return d;
  if (chicken) g.game().ActivateChicken();
  AutoplayBot bot(AutoplayBot::Kind::Greedy, 4);
  const float x = float(g.engine.ScreenWidth()) * 0.5f, y = float(g.engine.ScreenHeight()) * 0.5f;
  const float reach = float(g.engine.ScreenHeight()) * 0.08f;
  for (int frame = 0; frame < 2400; ++frame) {
    World& world = World::Instance();
    WorldObject* heroine = world.GameLink().Digger();
    Digger* digger = heroine ? heroine->Owner().Get<Digger>() : nullptr;
    if (!digger || digger->IsDead) break;
    const std::optional<eng::SwipeDirection> swipe =
        frame % 6 == 0 ? bot.Decide(world, *digger) : std::nullopt;
    if (swipe) {
      // A quick stroke the way of the command, one event per frame, as a finger makes it (screen
      // heights grow upwards).
      const eng::Vec2 step = *swipe == eng::SwipeDirection::Down   ? eng::Vec2{0, -reach}
                             : *swipe == eng::SwipeDirection::Up   ? eng::Vec2{0, reach}
                             : *swipe == eng::SwipeDirection::Left ? eng::Vec2{-reach, 0}
                                                                   : eng::Vec2{reach, 0};
      g.input.Frame({test::Finger(eng::InputEventType::TouchDown, {x, y})});
      g.input.Frame({test::Finger(eng::InputEventType::TouchMove, {x + step.x, y + step.y})});
      g.input.Frame({test::Finger(eng::InputEventType::TouchUp, {x + 2 * step.x, y + 2 * step.y})});
      frame += 2;
    } else {
      g.input.Frame();
    }
    const int alive = int(std::count_if(world.Sections.begin(), world.Sections.end(),
                                        [](const eng::Ref<TileMap>& m) { return m.Get() != nullptr; }));
    d.peakSections = std::max(d.peakSections, alive);
    d.rows = std::max(d.rows, int(-heroine->Owner().GetTransform().Position().y));
  }
  d.chickenLived = bool(g.game().Chicken);
  return d;
}

// A chicken holds the sections from its own on while it lives: left behind, it dies and lets them go,
// so a run with it keeps no more of the tower alive than one without.
TEST(AutoplayBotTest, ARunWithTheChickenKeepsNoMoreSectionsAliveThanOneWithout) {
  const Descent alone = PlayAWhile(false);
  const Descent withChicken = PlayAWhile(true);
  ASSERT_GT(alone.rows, 40) << "she got well down the tower";
  ASSERT_GT(withChicken.rows, 40);
  ASSERT_TRUE(withChicken.chickenLived) << "it kept up with her, holding the sections behind it";
  ASSERT_GT(alone.peakSections, 0);
  EXPECT_LE(withChicken.peakSections, alone.peakSections);
}

}  // namespace
}  // namespace quarn
