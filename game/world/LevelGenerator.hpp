#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Random.hpp"
#include "game/world/EnemyDef.hpp"
#include "game/world/LevelDef.hpp"
#include "game/world/SectionDataList.hpp"

namespace quarn {

// One generated level: its section records, top to bottom.
struct LevelInfo {
  std::vector<SectionData> SectionsData;
};

// One generated run: a level per level definition, in order.
struct RunInfo {
  std::vector<LevelInfo> LevelInfos;
};

// Tag -> how strongly recently chosen sections with that tag are damped.
using TagCounter = std::map<std::string, int32_t>;

// Chooses the sections of every level of a run from the catalogue: weighted, damped by tags so that
// similar sections do not repeat too soon, and limited to a random subset of enemy kinds that rotates
// across levels and runs. The world owns one and keeps it (and so UsedEnemyTags) for its lifetime.
class LevelGenerator {
 public:
  LevelGenerator(quarn::SectionDataList& sections, const quarn::SectionDataList& transitions,
                 const std::vector<LevelDef>& levelDefs, const std::vector<EnemyDef>& enemyDefs);

  // A level per level definition. Draws from the shared generator; enemy-kind shuffles use a private
  // generator per level.
  RunInfo GenerateRun(eng::Random& random);
  LevelInfo GenerateLevel(int levelIndex, eng::Random& random);

  // The enemy kinds level levelIndex may contain (steps 1-7 of building a level); records them as used.
  std::vector<std::string> ChooseEnemyTags(int levelIndex);

  // Entry of the loading-section list that serves level levelIndex: (width - 5) / 2.
  int LoadingIndex(int levelIndex) const;
  // The loading records a run resumed after level levelIndex (the level built last, WorldLevel - 2) places
  // at the top of the tower: 14 when the level to load is the last one (the final stretch stays in memory),
  // else 2; none for a fresh run (levelIndex -1).
  std::vector<const SectionData*> ResumeCorridor(int levelIndex) const;

  // Weighted choice with tag damping; writes ComputedWeight on every record of the list.
  static SectionData& ChooseSection(const std::vector<SectionData*>& list, const TagCounter& counter,
                                    eng::Random& random);
  static void UpdateTagCount(TagCounter& counter, const std::vector<std::string>& lastSectionTags);

  // Enemy kinds used by recent levels; cleared only when too few kinds remain.
  std::vector<std::string> UsedEnemyTags;
  // Set by the world before generating, from the game controller and the save: whether the tutorial is
  // complete, the shop's state and how many power-ups can be offered.
  bool TutorialComplete = true;
  bool ShopEnabled = true;
  int AvailablePowerUpCount = 0;
  // Seed of the private enemy-kind shuffle of one level. The default derives it from real time since
  // start-up (the engine's injected clock), plus the level index so levels of one run differ.
  std::function<int32_t(int levelIndex)> ShuffleSeed;

 private:
  std::vector<SectionData*> Pool(const LevelDef& def, const std::vector<std::string>& chosen);
  void AddNamed(LevelInfo& level, const quarn::SectionDataList& list, const std::string& name);

  quarn::SectionDataList& sections_;
  const quarn::SectionDataList& transitions_;
  const std::vector<LevelDef>& levelDefs_;
  const std::vector<EnemyDef>& enemyDefs_;
};

}  // namespace quarn
