#include "game/world/RandomizeArrowPattern.hpp"

#include "engine/base/Random.hpp"
#include "game/enemies/ArrowSource.hpp"

namespace quarn {

void RandomizeArrowPattern::Randomize(TileMap& section) {
  (void)section;
  ArrowSource* source = Owner().Get<ArrowSource>();
  if (!source || Patterns.empty()) return;
  const std::string& pattern =
      Patterns[static_cast<size_t>(Shared().Range(0, static_cast<int>(Patterns.size())))];
  bool doubleShot = pattern.rfind("101", 0) == 0;
  for (auto& o : DisableOnDoublePattern)
    if (o) o->SetActive(!doubleShot);
  // Refilled in place: a pooled copy placed again keeps the room it had.
  std::vector<float>& period = source->Period;
  period.clear();
  float t = 0;
  bool first = true;
  for (char c : pattern) {
    if (c == '1') {
      if (first)
        source->Offset = t;
      else
        period.push_back(t);
      first = false;
      t = 0;
    }
    t += SecondsPerBeat;
  }
  // The gap from the last shot round to the first one of the next cycle.
  period.push_back(t + source->Offset);
  source->Offset += SecondsPerBeat * static_cast<float>(Shared().Range(0, static_cast<int>(pattern.size())));
}

void RandomizeArrowPattern::Describe(eng::TypeBuilder<RandomizeArrowPattern>& t) {
  t.Name("RandomizeArrowPattern").Base<CubeRandomizer>();
  t.Field("SecondsPerBeat", &RandomizeArrowPattern::SecondsPerBeat);
  t.Field("Patterns", &RandomizeArrowPattern::Patterns);
  t.Field("DisableOnDoublePattern", &RandomizeArrowPattern::DisableOnDoublePattern);
}

void RandomizeArrowStart::Describe(eng::TypeBuilder<RandomizeArrowStart>& t) {
  t.Name("RandomizeArrowStart").Base<CubeRandomizer>();
}

}  // namespace quarn
