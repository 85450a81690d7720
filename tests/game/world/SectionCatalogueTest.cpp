/*
 * Checks how sections are numbered and whether the shipped content can fill its levels. The first
 * test numbers two resized lists in memory, while the second loads the real content folder and
 * pins its counts, its first names and the enemy level limits. It then goes through the levels and
 * matches section widths and enemy tags against them, so a content edit that leaves a level
 * without usable sections fails here.
 */
#include "game/world/SectionCatalogue.hpp"

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/AssetDb.hpp"
#include "engine/loop/Engine.hpp"
#include "game/world/EnemyTag.hpp"

namespace quarn {
namespace {

TEST(SectionCatalogueTest, TransitionsAreNumberedFirstThenOrdinarySections) {
  SectionDataList transitions, sections;
  transitions.Sections.resize(12);
  sections.Sections.resize(80);
  EXPECT_EQ(SectionCatalogue::Number(transitions, sections), 92);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(transitions.Sections[i].BuildIndex, i);
  for (int i = 0; i < 80; ++i) EXPECT_EQ(sections.Sections[i].BuildIndex, 12 + i);
}

TEST(SectionCatalogueTest, ShippedContentGivesTheLevelPlanAndEveryEnemySubsetHasSections) {
  eng::Engine engine;
  eng::AssetDb assets(engine, std::string(QUARN_SOURCE_DIR) + "/content");
  SectionCatalogue cat;
  ASSERT_TRUE(cat.Load(assets));
  EXPECT_EQ(cat.TransitionsList.Sections.size(), 10u);
  EXPECT_EQ(cat.TransitionsList.Sections.front().Name, "Start");
  EXPECT_EQ(cat.SectionsList.Sections.front().Name, "Tutorial");
  EXPECT_EQ(cat.SectionsList.Sections.size(), 35u);
  EXPECT_EQ(cat.Size, 45);
  // Indices start at 0, so with 10 transitions the ordinary sections take 10 to 44.
  EXPECT_EQ(cat.SectionsList.Sections.back().BuildIndex, 44);
  ASSERT_EQ(cat.LevelDefs.size(), 12u);
  EXPECT_EQ(cat.EnemyDefs.size(), 7u);
  for (const EnemyDef& e : cat.EnemyDefs) EXPECT_EQ(e.MaxLevelIndex, 12) << EnemyTagName(e.EnemyTag);

  // Every width a level uses has untagged sections, and every kind allowed there has a section of its own.
  for (size_t i = 0; i < cat.LevelDefs.size(); ++i) {
    const LevelDef& l = cat.LevelDefs[i];
    std::set<std::string> kinds;
    int untagged = 0;
    for (const SectionData& s : cat.SectionsList.Sections) {
      if (s.Width != l.Width) continue;
      bool tagged = false;
      for (const std::string& t : s.Tags)
        if (IsEnemyTagName(t)) {
          tagged = true;
          kinds.insert(t);
        }
      // A section with two enemy tags adds both to kinds, yet it is still a tagged one and does
      // not help the untagged minimum.
      untagged += !tagged;
    }
    EXPECT_GE(untagged, 1) << "level " << i + 1;
    for (const EnemyDef& e : cat.EnemyDefs) {
      if (!e.AllowedAt(static_cast<int>(i))) continue;
      EXPECT_TRUE(kinds.count(std::string(EnemyTagName(e.EnemyTag))))
          << EnemyTagName(e.EnemyTag) << " level " << i + 1;
    }
  }
}

}  // namespace
}  // namespace quarn
