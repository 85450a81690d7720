/*
 * Builds creatures from their shipped templates, places them in a small tower and lets them live
 * for three seconds. Each case first compares the template's settings with a table of expected
 * values, then enters the creature into the grid, initializes it and checks that it stays whole,
 * on its row and free of logged problems. A change to a template's coins, resistance or mover
 * therefore needs a matching change in the table.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/assets/AssetDb.hpp"
#include "engine/assets/Cloner.hpp"
#include "engine/base/Log.hpp"
#include "game/enemies/EnemyDash.hpp"
#include "game/enemies/EnemyFire.hpp"
#include "game/enemies/EnemyFollow.hpp"
#include "game/enemies/EnemyPatrol.hpp"
#include "game/enemies/EnemySpider.hpp"
#include "game/mechanics/Flyer.hpp"
#include "game/mechanics/Walker.hpp"
#include "tests/game/enemies/EnemyArena.hpp"

namespace quarn {
namespace {

using test::EnemyArena;

// One row of expectations for a template. The three flags say which mover it carries;
// stopBeforeFall is compared only when walker is set, and a creature with neither mover, such as
// the spider, has both mover flags false.
struct TemplateCase {
  const char* path;
  const char* behaviour;
  int hitResistance;
  int coins;
  bool walker, stopBeforeFall, flyer;
};

class EnemyTemplateTest : public testing::TestWithParam<TemplateCase> {};

// Every creature of the tower, built from its shipped template and put into a cell, carries its
// behaviour, mover, breakable and the creatures' controller, and patrols, chases or waits without a
// problem being logged.
TEST_P(EnemyTemplateTest, BuildsAndLivesInTheTower) {
  const TemplateCase& c = GetParam();
  eng::TestLog log;
  EnemyArena a({
      "#@.......#",
      "#XXXXXXXX#",
      "#........#",
      "#XXXXXXXX#",
  });
  // A missing template has to end the test here, since the next step clones what the pointer
  // refers to.
  eng::SceneObject* tmpl = a.s->engine.Assets().Template(c.path);
  ASSERT_NE(tmpl, nullptr);
  eng::SceneObject& o = eng::Instantiate(*tmpl, a.s->map->TilesParent.Get());
  // The creature goes to the lower corridor, with a full floor between it and the heroine, so the
  // two do not meet by simply walking.
  o.GetTransform().SetLocalPosition(a.s->map->LocalPosition({5, 2}));
  Enemy* e = o.Get<Enemy>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->TypeName(), c.behaviour);
  EXPECT_EQ(e->HitResistance, c.hitResistance);
  EXPECT_EQ(e->Coins, c.coins);
  EXPECT_FALSE(e->Hermetic);
  EXPECT_NE(e->Breakable.Get(), nullptr);
  ASSERT_NE(e->Animator(), nullptr);
  EXPECT_EQ(e->Walker.Get() != nullptr, c.walker);
  if (c.walker) {
    EXPECT_EQ(e->Walker->StopBeforeFall, c.stopBeforeFall);
  }
  EXPECT_EQ(o.Get<Flyer>() != nullptr, c.flyer);
  // The clone has only a position so far. Its coordinate and its grid entry are set before
  // Initialize, so that it starts up already knowing its cell and being found there.
  e->Coord = {a.s->map->Index, 5, 2};
  a.s->map->SetTileAt(5, 2, e);
  e->Initialize();
  a.Seconds(3.0f);
  EXPECT_FALSE(e->Broken());
  EXPECT_EQ(e->Coord.y, 2);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Creatures, EnemyTemplateTest,
    testing::Values(
        TemplateCase{"templates/WarriorPig.json", "EnemyPatrol", 2, 20, true, true, false},
        TemplateCase{"templates/WildPig.json", "EnemyFollow", 1, 15, true, false, false},
        TemplateCase{"templates/Crab.json", "EnemyDash", 1, 10, true, true, false},
        TemplateCase{"templates/BabyDragon.json", "EnemyFire", 1, 15, false, false, true},
        TemplateCase{"templates/Spider.json", "EnemySpider", 1, 10, false, false, false},
        TemplateCase{"templates/halloween/WarriorPig.json", "EnemyPatrol", 2, 20, true, true, false},
        TemplateCase{"templates/halloween/Spider.json", "EnemySpider", 1, 10, false, false, false}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores and must differ. Cutting up to
      // the first slash keeps the subfolder, so "templates/halloween/Spider.json" becomes
      // "halloween_Spider_json" and does not clash with "Spider_json".
      std::string name = info.param.path;
      name = name.substr(name.find('/') + 1);
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
}  // namespace quarn
