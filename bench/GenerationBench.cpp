#include <benchmark/benchmark.h>

#include "engine/assets/AssetDb.hpp"
#include "engine/base/Random.hpp"
#include "engine/loop/Engine.hpp"
#include "game/world/LevelGenerator.hpp"
#include "game/world/SectionCatalogue.hpp"

namespace {

// Generating the records of one level of the shipped catalogue (a width-9 level of six sections).
void BM_GenerateLevel(benchmark::State& state) {
  eng::Engine engine;
  eng::AssetDb assets(engine, std::string(QUARN_SOURCE_DIR) + "/content");
  quarn::SectionCatalogue cat;
  if (!cat.Load(assets)) {
    state.SkipWithError("content does not load");
    return;
  }
  quarn::LevelGenerator gen(cat.SectionsList, cat.TransitionsList, cat.LevelDefs, cat.EnemyDefs);
  gen.ShuffleSeed = [](int level) { return level; };
  eng::Random random(1);
  for (auto _ : state) {
    quarn::LevelInfo level = gen.GenerateLevel(8, random);
    benchmark::DoNotOptimize(level.SectionsData.data());
  }
}
BENCHMARK(BM_GenerateLevel);

// Compiling every section file of the catalogue, as the world does on its first frame.
void BM_LoadCatalogue(benchmark::State& state) {
  eng::Engine engine;
  eng::AssetDb assets(engine, std::string(QUARN_SOURCE_DIR) + "/content");
  for (auto _ : state) {
    quarn::SectionCatalogue cat;
    benchmark::DoNotOptimize(cat.Load(assets));
  }
}
BENCHMARK(BM_LoadCatalogue);

}  // namespace
