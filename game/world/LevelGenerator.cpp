/*
 * Builds the section lists of a run, level by level. For each level it first picks the permitted
 * enemy kinds, then filters the catalogue by width and those kinds, and then alternates between a
 * weighted draw and an update of the tag counter that damps the next draw. UsedEnemyTags carries
 * over from level to level, so levels must be generated in order to rotate the kinds. The
 * catalogue and definitions are held by reference and must outlive the generator.
 */
#include "game/world/LevelGenerator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/base/SysRandom.hpp"
#include "engine/loop/Time.hpp"
#include "game/world/EnemyTag.hpp"

namespace quarn {
namespace {

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

LevelGenerator::LevelGenerator(quarn::SectionDataList& sections, const quarn::SectionDataList& transitions,
                               const std::vector<LevelDef>& levelDefs, const std::vector<EnemyDef>& enemyDefs)
    : sections_(sections), transitions_(transitions), levelDefs_(levelDefs), enemyDefs_(enemyDefs) {
  ShuffleSeed = [](int levelIndex) {
    return static_cast<int32_t>(static_cast<int64_t>(eng::Time::RealNowD() * 1000.0) + levelIndex);
  };
}

RunInfo LevelGenerator::GenerateRun(eng::Random& random) {
  RunInfo run;
  run.LevelInfos.reserve(levelDefs_.size());
  for (size_t i = 0; i < levelDefs_.size(); ++i)
    run.LevelInfos.push_back(GenerateLevel(static_cast<int>(i), random));
  return run;
}

// Kinds outside their level range are excluded first, then those already used. The result also
// goes into UsedEnemyTags, so calling this twice for one level uses up more kinds.
std::vector<std::string> LevelGenerator::ChooseEnemyTags(int index) {
  const LevelDef& def = levelDefs_.at(static_cast<size_t>(index));
  std::vector<std::string> excluded;
  for (const EnemyDef& e : enemyDefs_)
    if (!e.AllowedAt(index)) excluded.emplace_back(EnemyTagName(e.EnemyTag));
  auto allowed = [&](bool skipUsed) {
    std::vector<std::string> out;
    for (std::string_view name : EnemyTagNames()) {
      std::string n(name);
      if (!Contains(excluded, n) && !(skipUsed && Contains(UsedEnemyTags, n))) out.push_back(n);
    }
    return out;
  };
  std::vector<std::string> candidates = allowed(true);
  // Starts a new rotation when at most one unused kind is left. With all 7 kinds allowed and
  // EnemyCount 3, two levels use 6, so the third finds one candidate, clears the list and picks
  // from all 7 again.
  if (candidates.size() <= 1) {
    UsedEnemyTags.clear();
    candidates = allowed(false);
  }
  // Sorting by a random key per entry, as a stable sort, so equal keys keep enumeration order.
  eng::SysRandom shuffle(ShuffleSeed ? ShuffleSeed(index) : index);
  std::vector<std::pair<int, std::string>> keyed;
  for (std::string& c : candidates) keyed.emplace_back(shuffle.Next(), std::move(c));
  std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<std::string> chosen;
  for (size_t i = 0; i < keyed.size() && static_cast<int>(i) < def.EnemyCount; ++i)
    chosen.push_back(keyed[i].second);
  // From the eleventh level on these two are added whatever their level range and beyond
  // EnemyCount. A duplicate does no harm, as the lists are only searched for membership.
  if (index > 9) {
    chosen.emplace_back(EnemyTagName(EnemyTag::FireballThrower));
    chosen.emplace_back(EnemyTagName(EnemyTag::Thwomp));
  }
  UsedEnemyTags.insert(UsedEnemyTags.end(), chosen.begin(), chosen.end());
  return chosen;
}

// Tags that are not enemy names never exclude a section. The pointers lead into the catalogue
// itself, so its vector must not grow or shrink while the pool is in use.
std::vector<SectionData*> LevelGenerator::Pool(const LevelDef& def, const std::vector<std::string>& chosen) {
  std::vector<SectionData*> pool;
  for (SectionData& s : sections_.Sections) {
    if (s.Width != def.Width) continue;
    bool ok = true;
    for (const std::string& t : s.Tags)
      if (IsEnemyTagName(t) && !Contains(chosen, t)) ok = false;
    if (ok) pool.push_back(&s);
  }
  return pool;
}

void LevelGenerator::AddNamed(LevelInfo& level, const quarn::SectionDataList& list, const std::string& name) {
  if (const SectionData* s = list.Find(name))
    level.SectionsData.push_back(*s);
  else
    eng::Log::Error("Missing section record " + name);
}

LevelInfo LevelGenerator::GenerateLevel(int index, eng::Random& random) {
  const LevelDef& def = levelDefs_.at(static_cast<size_t>(index));
  std::vector<std::string> chosen = ChooseEnemyTags(index);
  std::vector<SectionData*> pool = Pool(def, chosen);
  // The counter starts afresh here, so damping does not reach across levels.
  TagCounter counter;
  for (SectionData* s : pool)
    for (const std::string& t : s->Tags) counter[t] = 0;

  LevelInfo level;
  AddNamed(level, transitions_, def.Connection);
  if (def.Width == 5) {
    if (!TutorialComplete) AddNamed(level, sections_, "Tutorial");
    if (ShopEnabled) {
      // One selector for every two power-ups, rounded up: 5 available give 3 selectors, 0 give
      // none.
      int selectors = static_cast<int>(std::ceil(AvailablePowerUpCount * 0.5));
      for (int i = 0; i < selectors; ++i) AddNamed(level, transitions_, "PowerUpSelector");
    }
  }
  // ChooseSection needs a non-empty list, because its fallback takes the last entry.
  if (pool.empty() && def.SectionCount > 0) {
    eng::Log::Error("No sections of width " + std::to_string(def.Width) + " for level " +
                    std::to_string(index + 1));
  } else {
    for (int i = 0; i < def.SectionCount; ++i) {
      SectionData& s = ChooseSection(pool, counter, random);
      UpdateTagCount(counter, s.Tags);
      // Stores a copy, so later draws that rewrite ComputedWeight in the catalogue leave the
      // level's record alone.
      level.SectionsData.push_back(s);
    }
  }
  if (static_cast<size_t>(index) + 1 == levelDefs_.size()) AddNamed(level, transitions_, "End");
  return level;
}

// Width 5 gives entry 0, 7 gives 1 and 9 gives 2, so the loading records must be listed in order
// of width.
int LevelGenerator::LoadingIndex(int levelIndex) const {
  return (levelDefs_.at(static_cast<size_t>(levelIndex)).Width - 5) / 2;
}

std::vector<const SectionData*> LevelGenerator::ResumeCorridor(int levelIndex) const {
  std::vector<const SectionData*> out;
  if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= levelDefs_.size()) return out;
  std::vector<const SectionData*> loading;
  for (const SectionData& s : transitions_.Sections)
    if (s.IsLoadingName()) loading.push_back(&s);
  int entry = LoadingIndex(levelIndex);
  if (entry < 0 || static_cast<size_t>(entry) >= loading.size()) {
    eng::Log::Error("No loading section for level width " + std::to_string(levelDefs_[levelIndex].Width));
    return out;
  }
  // The level to load is levelIndex + 1. With 10 levels, index 8 means the last one, index 9,
  // comes next.
  bool lastLevel = levelDefs_.size() == static_cast<size_t>(levelIndex) + 2;
  out.assign(lastLevel ? 14 : 2, loading[static_cast<size_t>(entry)]);
  return out;
}

SectionData& LevelGenerator::ChooseSection(const std::vector<SectionData*>& list, const TagCounter& counter,
                                           eng::Random& random) {
  float sum = 0;
  for (SectionData* s : list) {
    s->ComputedWeight = s->Weight;
    // Each matching tag multiplies in its own factor: counts 3 and 2 leave a sixth of the weight,
    // while a count of 1 has no effect.
    for (const std::string& t : s->Tags) {
      auto it = counter.find(t);
      if (it != counter.end() && it->second >= 2) s->ComputedWeight *= 1.0f / static_cast<float>(it->second);
    }
    sum += s->ComputedWeight;
  }
  float r = random.Range(0.0f, sum);
  // Walks the weights until the draw is used up: with weights 1 and 2 and r = 1.5, the first
  // leaves 0.5 and the second goes below zero and is chosen.
  for (SectionData* s : list) {
    r -= s->ComputedWeight;
    if (r <= 0) return *s;
  }
  // Reached when float rounding leaves r slightly above zero after the last weight.
  return *list.back();
}

void LevelGenerator::UpdateTagCount(TagCounter& counter, const std::vector<std::string>& lastSectionTags) {
  // Counts drop before the new tags are added, so a tag just chosen enters the next draw at 3,
  // then falls to 2 and 1 if not chosen again. Chosen twice in a row it reaches 2 + 3 = 5.
  for (auto& [tag, n] : counter)
    if (n > 0) --n;
  for (const std::string& t : lastSectionTags) counter[t] += 3;
}

}  // namespace quarn
