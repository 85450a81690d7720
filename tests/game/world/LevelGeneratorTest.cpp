/*
 * The tests drive LevelGenerator from a single weighted draw up to a whole run and the corridor of
 * a resumed one. Section lists, level definitions and enemy definitions are built by hand in the
 * fixture, and each test fills in its definitions before it calls Generator(). Enemy kinds already
 * drawn stay in the generator's UsedEnemyTags, so repeated calls on one generator depend on each
 * other, while a new generator starts the rotation again. Seeds are fixed throughout, so a failure
 * repeats.
 */
#include "game/world/LevelGenerator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/world/EnemyTag.hpp"

namespace quarn {
namespace {

SectionData Record(std::string name, int width, std::vector<std::string> tags = {}, float weight = 1) {
  SectionData s;
  s.Name = std::move(name);
  s.Width = width;
  s.Tags = std::move(tags);
  s.Weight = weight;
  return s;
}

bool Has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(ChooseSectionTest, SingleRecordIsChosenWhateverItsWeight) {
  // A weight of 0 makes the total 0 as well, and the draw must still return the record.
  for (float weight : {0.0f, 0.001f, 50.0f}) {
    SectionData only = Record("Only", 7, {}, weight);
    eng::Random random(3);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(&LevelGenerator::ChooseSection({&only}, {}, random), &only);
  }
}

TEST(ChooseSectionTest, WeightsOneAndThreeGiveTheSecondThreeTimesInFour) {
  SectionData a = Record("A", 7, {}, 1), b = Record("B", 7, {}, 3);
  eng::Random random(12345);
  int second = 0;
  const int n = 20000;
  // B holds 3 of the total weight of 4, so its share is 0.75. Over 20000 draws the standard
  // deviation of that share is about 0.003, which leaves the tolerance of 0.015 nearly five
  // deviations wide.
  for (int i = 0; i < n; ++i) second += &LevelGenerator::ChooseSection({&a, &b}, {}, random) == &b;
  EXPECT_NEAR(second / double(n), 0.75, 0.015);
}

TEST(ChooseSectionTest, ChosenTagWeighsAThirdThenAHalfThenFull) {
  SectionData crab = Record("C", 7, {"Crab"}), plain = Record("P", 7);
  TagCounter counter{{"Crab", 0}};
  eng::Random random(1);
  LevelGenerator::UpdateTagCount(counter, crab.Tags);
  // The weights fit a Crab count of 3, 2, 1 and 0: the weight of 1 is divided by the count while
  // that is above 1. Choosing the tag sets it to 3, and each update without the tag takes one off.
  const float expected[] = {1.0f / 3, 0.5f, 1.0f, 1.0f};
  for (float e : expected) {
    // The chosen section is ignored; the call is made because it writes ComputedWeight into the
    // candidates.
    LevelGenerator::ChooseSection({&crab, &plain}, counter, random);
    EXPECT_FLOAT_EQ(crab.ComputedWeight, e);
    EXPECT_FLOAT_EQ(plain.ComputedWeight, 1.0f);
    LevelGenerator::UpdateTagCount(counter, plain.Tags);
  }
  // A duplicated tag counts twice and an unknown one starts a counter.
  LevelGenerator::UpdateTagCount(counter, {"Crab", "Crab", "Maze"});
  // Two times 3 on top of 0. The loop's fourth update found the count at 0 already, so it must not
  // have gone below that.
  EXPECT_EQ(counter["Crab"], 6);
  EXPECT_EQ(counter["Maze"], 3);
}

class LevelGeneratorTest : public testing::Test {
 protected:
  void SetUp() override {
    transitions.Sections = {Record("Start", 5),           Record("Loading5", 5),     Record("Loading7", 7),
                            Record("PowerUpSelector", 5), Record("Transition7A", 7), Record("End", 9)};
    // Tutorial has width 0, so it matches no level's width and cannot turn up among the drawn
    // sections. Maze is a tag but not an enemy tag, which makes W7_Plain usable with whatever
    // enemies are chosen.
    sections.Sections = {Record("Tutorial", 0), Record("W5_Plain", 5), Record("W5_Crab", 5, {"Crab"}),
                         Record("W7_Plain", 7, {"Maze"})};
    for (std::string_view tag : EnemyTagNames())
      sections.Sections.push_back(Record("W7_" + std::string(tag), 7, {std::string(tag)}));
    // The range 0 to 20 covers every level index used here, so tests that keep these definitions
    // have all kinds to draw from.
    for (std::string_view tag : EnemyTagNames()) enemyDefs.push_back({*ParseEnemyTag(tag), 0, 20});
  }

  LevelGenerator Generator() {
    LevelGenerator g(sections, transitions, levelDefs, enemyDefs);
    // The lambda reads the fixture's seed at each call, so the generator must not outlive the
    // fixture.
    g.ShuffleSeed = [this](int level) { return seed + level; };
    return g;
  }

  SectionDataList transitions, sections;
  // The initialisers give the opening section's name, the number of sections to draw, their width
  // and the number of enemy kinds.
  std::vector<LevelDef> levelDefs;
  std::vector<EnemyDef> enemyDefs;
  int seed = 99;
};

TEST_F(LevelGeneratorTest, EnemyCountAboveTheCandidatesUsesThemAll) {
  // At index 0 only the first two kinds are in range; the others start at 1. The level asks for
  // five kinds, so both must come back and nothing may be added to make up the number.
  enemyDefs = {{EnemyTag::Crab, 0, 1},   {EnemyTag::FireballThrower, 0, 1}, {EnemyTag::BabyDragon, 1, 5},
               {EnemyTag::Spider, 1, 5}, {EnemyTag::WarriorPig, 1, 5},      {EnemyTag::WildPig, 1, 5},
               {EnemyTag::Thwomp, 1, 5}};
  levelDefs = {{"Transition7A", 2, 7, 5}};
  LevelGenerator g = Generator();
  std::vector<std::string> chosen = g.ChooseEnemyTags(0);
  std::sort(chosen.begin(), chosen.end());
  EXPECT_EQ(chosen, (std::vector<std::string>{"Crab", "FireballThrower"}));
}

TEST_F(LevelGeneratorTest, KindsRotateAndTheListClearsWhenOneKindIsLeft) {
  levelDefs = {{"Transition7A", 1, 7, 2}};
  LevelGenerator g = Generator();
  std::set<std::string> seen;
  for (int level = 0; level < 3; ++level) {
    // The index stays 0 on purpose: the rotation follows UsedEnemyTags, not the level number.
    // Three calls of two kinds use six of the seven.
    for (const std::string& t : g.ChooseEnemyTags(0)) {
      EXPECT_TRUE(seen.insert(t).second) << t << " repeated before every kind was used";
    }
  }
  ASSERT_EQ(seen.size(), 6u);  // one kind left unused: the next level clears the list and may draw any kind
  std::vector<std::string> next = g.ChooseEnemyTags(0);
  EXPECT_EQ(next.size(), 2u);
  // Without the clearing the list would hold eight entries here, the six old ones and the two new.
  EXPECT_EQ(g.UsedEnemyTags, next);
}

TEST_F(LevelGeneratorTest, LevelsAfterTheTenthAlwaysAllowFireballsAndCrushers) {
  enemyDefs = {{EnemyTag::FireballThrower, 0, 1}, {EnemyTag::Thwomp, 0, 1}};
  for (int i = 0; i < 12; ++i) levelDefs.push_back({"Transition7A", 3, 7, 1});
  LevelGenerator g = Generator();
  // Index 9 is the tenth level and 10 the first one after it. Both kinds are out of their range by
  // then and the level asks for one kind only, so getting both shows that the late rule goes past
  // range and count.
  for (int index : {9, 10, 11}) {
    std::vector<std::string> chosen = g.ChooseEnemyTags(index);
    EXPECT_EQ(Has(chosen, "FireballThrower") && Has(chosen, "Thwomp"), index > 9) << index;
  }
}

TEST_F(LevelGeneratorTest, PoolHoldsOnlySectionsOfTheWidthWhoseEnemyTagsWereChosen) {
  // Only two sections fit, the plain one and that of the chosen enemy, so 40 draws are ample for
  // both to appear.
  levelDefs = {{"Transition7A", 40, 7, 1}};
  LevelGenerator g = Generator();
  eng::Random random(5);
  LevelInfo level = g.GenerateLevel(0, random);
  ASSERT_EQ(level.SectionsData.size(), 42u);  // connection, 40 drawn, End (the only level is the last)
  EXPECT_EQ(level.SectionsData[0].Name, "Transition7A");
  EXPECT_EQ(level.SectionsData.back().Name, "End");
  // End is 9 wide and would fail the width check below; the loop starts at 1 to leave out the
  // connection too.
  level.SectionsData.pop_back();
  ASSERT_EQ(g.UsedEnemyTags.size(), 1u);
  std::set<std::string> names;
  for (size_t i = 1; i < level.SectionsData.size(); ++i) {
    const SectionData& s = level.SectionsData[i];
    EXPECT_EQ(s.Width, 7);
    for (const std::string& t : s.Tags)
      if (IsEnemyTagName(t)) {
        EXPECT_EQ(t, g.UsedEnemyTags[0]);
      }
    names.insert(s.Name);
  }
  EXPECT_EQ(names, (std::set<std::string>{"W7_Plain", "W7_" + g.UsedEnemyTags[0]}));
}

TEST_F(LevelGeneratorTest, FirstLevelGetsTutorialAndHalfThePowerUpsAsSelectors) {
  levelDefs = {{"Start", 2, 5, 1}, {"Transition7A", 1, 7, 1}};
  struct Case {
    bool tutorialComplete, shop;
    int powerUps;
    std::vector<std::string> head;
  } cases[] = {
      {false, true, 3, {"Start", "Tutorial", "PowerUpSelector", "PowerUpSelector"}},
      {true, true, 1, {"Start", "PowerUpSelector"}},
      {true, true, 0, {"Start"}},
      {false, false, 3, {"Start", "Tutorial"}},
  };
  for (const Case& c : cases) {
    LevelGenerator g = Generator();
    g.TutorialComplete = c.tutorialComplete;
    g.ShopEnabled = c.shop;
    g.AvailablePowerUpCount = c.powerUps;
    eng::Random random(2);
    LevelInfo level = g.GenerateLevel(0, random);
    // Two drawn sections follow the head. No End is added, because a second level is defined.
    ASSERT_EQ(level.SectionsData.size(), c.head.size() + 2);
    for (size_t i = 0; i < c.head.size(); ++i) EXPECT_EQ(level.SectionsData[i].Name, c.head[i]);
    for (size_t i = c.head.size(); i < level.SectionsData.size(); ++i)
      EXPECT_EQ(level.SectionsData[i].Width, 5);
  }
}

TEST_F(LevelGeneratorTest, RunHasALevelPerDefinitionAndEndsWithEnd) {
  levelDefs = {{"Start", 1, 5, 1}, {"Transition7A", 2, 7, 2}, {"Transition7A", 3, 7, 2}};
  LevelGenerator g = Generator();
  g.ShopEnabled = false;
  eng::Random random(8);
  RunInfo run = g.GenerateRun(random);
  ASSERT_EQ(run.LevelInfos.size(), 3u);
  // Each size is the opening section plus the drawn ones: 1 + 1, 1 + 2, and 1 + 3 with End on top
  // for the last level. With the shop off, no selectors add to the first.
  EXPECT_EQ(run.LevelInfos[0].SectionsData.size(), 2u);
  EXPECT_EQ(run.LevelInfos[1].SectionsData.size(), 3u);
  EXPECT_EQ(run.LevelInfos[2].SectionsData.size(), 5u);
  EXPECT_EQ(run.LevelInfos[2].SectionsData.back().Name, "End");
  EXPECT_NE(run.LevelInfos[1].SectionsData.back().Name, "End");
}

TEST_F(LevelGeneratorTest, ResumedRunCorridorUsesThePreviousLevelsWidth) {
  transitions.Sections.push_back(Record("Loading9", 9));
  levelDefs = {
      {"Start", 1, 5, 1}, {"Transition7A", 1, 7, 1}, {"Transition7A", 1, 9, 1}, {"Transition7A", 1, 9, 1}};
  LevelGenerator g = Generator();
  struct Case {
    int worldLevel;
    size_t count;
    const char* name;
  } cases[] = {{3, 2, "Loading7"}, {2, 2, "Loading5"}, {4, 14, "Loading9"}};
  for (const Case& c : cases) {
    // World levels count from one and the argument is the previous level's index from zero. World
    // level 3 therefore passes 1, whose width of 7 selects Loading7.
    std::vector<const SectionData*> corridor = g.ResumeCorridor(c.worldLevel - 2);
    ASSERT_EQ(corridor.size(), c.count) << c.worldLevel;
    for (const SectionData* s : corridor) EXPECT_EQ(s->Name, c.name);
  }
  EXPECT_TRUE(g.ResumeCorridor(-1).empty());  // a fresh run starts with no corridor
}

}  // namespace
}  // namespace quarn
