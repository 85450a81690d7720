/*
 * One input passes three gates: it has to parse as JSON, then compile against a small fixed
 * legend, and only then is the resulting record checked. Failing either of the first two is a
 * normal outcome and returns 0. A broken bound calls abort, which the fuzzer reports as a crash.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "fuzz/FuzzInput.hpp"
#include "game/world/SectionCompiler.hpp"

// Compiles arbitrary text as a section file: it must never crash, and whatever record comes out must
// only name cells of its own grid and pairs that exist.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  // Parsed once per process and shared by every input, which keeps a run cheap; it is const, so no
  // input can change what the next one sees.
  static const quarn::Legend legend = [] {
    std::vector<quarn::ContentIssue> issues;
    return quarn::SectionCompiler::ParseLegend(
        eng::Json::parse(R"({"#": {"template": "TowerWall"}, "=": {"template": "Cube"},
                              "X": {"template": "UnbreakableCube"}, ">": {"template": "FireballThrower"},
                              "c": {"template": "CoinCube"}, "!": {"template": "Spike"}})"),
        "legend", issues);
  }();
  quarn::SectionCompiler compiler(legend, [](const std::string& name) -> std::optional<quarn::TemplateFlags> {
    if (name.empty() || name.size() > 32) return std::nullopt;
    return quarn::TemplateFlags{name == "Cube" || name == "UnbreakableCube", false, false};
  });
  const std::optional<eng::Json> j = fuzz::JsonInput(data, size);
  if (!j) return 0;
  std::vector<quarn::ContentIssue> issues;
  std::optional<quarn::CompiledSection> c = compiler.Compile(*j, "fuzz.sec.json", issues);
  if (!c) return 0;
  const quarn::SectionData& d = c->Data;
  const int cubes = static_cast<int>(d.Cubes.size());
  for (const quarn::Cube& cube : d.Cubes) {
    if (cube.Coord.x < 0 || cube.Coord.x >= d.Columns || cube.Coord.y < 0 || cube.Coord.y >= d.Rows)
      std::abort();
    // -1 is the one value allowed that is no index into Cubes. With 3 cubes, 0 to 2 pass and 3
    // aborts.
    if (cube.AlternativeIndex < -1 || cube.AlternativeIndex >= cubes) std::abort();
  }
  for (const quarn::ContentIssue& i : issues) (void)i.ToString();
  return 0;
}
