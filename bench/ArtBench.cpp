#include <benchmark/benchmark.h>

#include "engine/art/ArtLibrary.hpp"
#include "engine/art/SpriteRasterizer.hpp"
#include "engine/assets/AssetDb.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"

namespace {

// The whole art folder: every recipe in every build, rasterised and packed into atlas pages, as the
// game does at content load.
void BM_ArtBuildAllRecipes(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  eng::Engine engine{eng::EngineConfig{}};
  eng::ArtLibrary art;
  art.Load(engine.Assets(), "art");
  for (auto _ : state) {
    art.Build();
    benchmark::DoNotOptimize(art.Page(0).pixels.data());
  }
  state.counters["sprites"] = double(art.SpriteCount());
  state.counters["sprites_per_second"] =
      benchmark::Counter(double(art.SpriteCount()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ArtBuildAllRecipes)->Unit(benchmark::kMillisecond);

// One full-cell tile: the bevelled breakable block with its noise and outline.
void BM_ArtRasterizeOneTile(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  eng::Engine engine{eng::EngineConfig{}};
  eng::ArtLibrary art;
  art.Load(engine.Assets(), "art");
  const eng::ArtRecipe* cube = art.FindRecipe("Cube");
  if (!cube) {
    state.SkipWithError("no Cube recipe in the content");
    return;
  }
  eng::SpriteRasterizer raster(art.Palette());
  eng::RgbaImage img;
  for (auto _ : state) {
    raster.Rasterize(*cube, eng::ArtBuild{0, 0, {}}, img);
    benchmark::DoNotOptimize(img.pixels.data());
  }
}
BENCHMARK(BM_ArtRasterizeOneTile)->Unit(benchmark::kMicrosecond);

}  // namespace
