#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/text/FontRegistry.hpp"
#include "engine/text/TextLayouter.hpp"

namespace {

// Two 40-character lines the HUD and the mission screens show: English, and Arabic with a number and
// a Latin word inside (two directions, two faces).
const std::string English = "Leave no enemy standing in 12 levels now";
const std::string Arabic =
    "\xd8\xa7\xd9\x84\xd9\x85\xd8\xb3\xd8\xaa\xd9\x88\xd9\x89 12 \xd9\x81\xd9\x8a Quarn "
    "\xd8\xa7\xd9\x84\xd8\xa8\xd8\xb1\xd8\xac \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd9\x8a\xd8\xa7 "
    "\xd8\xb5\xd8\xaf\xd9\x8a\xd9\x82 \xd9\x8a";

const std::string& Line(int which) {
  return which == 0 ? English : Arabic;
}

eng::TextStyle StyleFor(eng::Engine& engine, int which) {
  eng::TextStyle style;
  style.font = engine.Fonts().ForLanguage(which == 0 ? "English" : "Arabic");
  style.size = 32;
  style.outline = 2;
  return style;
}

// Laying out afresh: bidirectional levels, shaping, line placement and glyph quads (glyphs already in
// the atlas, as after the first frame).
void BM_TextLayoutFresh(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  eng::Engine engine;
  const eng::TextStyle style = StyleFor(engine, int(state.range(0)));
  eng::TextLayout layout;
  engine.Text().LayoutInto(Line(int(state.range(0))), style, 1.0f, layout);
  for (auto _ : state) {
    engine.Text().LayoutInto(Line(int(state.range(0))), style, 1.0f, layout);
    benchmark::DoNotOptimize(layout.Quads().data());
  }
  state.SetLabel(state.range(0) == 0 ? "English" : "Arabic");
  state.counters["glyphs"] = double(layout.Glyphs().size());
}
BENCHMARK(BM_TextLayoutFresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same line asked for again, as every frame that draws unchanged text does.
void BM_TextLayoutCached(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  eng::Engine engine;
  const eng::TextStyle style = StyleFor(engine, int(state.range(0)));
  engine.Text().Layout(Line(int(state.range(0))), style);
  for (auto _ : state) benchmark::DoNotOptimize(&engine.Text().Layout(Line(int(state.range(0))), style));
  state.SetLabel(state.range(0) == 0 ? "English" : "Arabic");
}
BENCHMARK(BM_TextLayoutCached)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// The largest size at which a line fits a box, as a screen's text frame asks whenever its text
// changes: about eight layouts of boxes only, with no glyph rendered.
void BM_TextFitSize(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::LogLevel::Error);
  eng::Engine engine;
  eng::TextStyle style = StyleFor(engine, int(state.range(0)));
  style.size = 60;
  for (auto _ : state)
    benchmark::DoNotOptimize(engine.Text().FitSize(Line(int(state.range(0))), style, 300, 0, 8, 2.0f));
  state.SetLabel(state.range(0) == 0 ? "English" : "Arabic");
  state.counters["atlas_pages"] = double(engine.Text().Atlas().PageCount());
}
BENCHMARK(BM_TextFitSize)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
