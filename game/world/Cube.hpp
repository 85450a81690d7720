#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Vec.hpp"
#include "game/world/Coord.hpp"

namespace quarn {

// One tile of a section record: what to build in which cell, with its flags and randomisation settings.
struct Cube {
  quarn::Coord Coord;
  bool Hermetic = false;
  bool Outleft = false;
  bool Outright = false;
  std::string CubeTemplate;  // template name, resolved against the tower's template files at build time
  eng::Vec3 Direction{0, 0, 0};
  bool EnableOnlyOnUnbreakable = false;
  int32_t AlternativeIndex = -1;
  bool InactiveAlternative = false;
  bool HasRandomizeStartPositionScript = false;
  std::vector<quarn::Coord> RandomizeStartPositionPossibleCoords;
  bool HasCubeRandomizeActiveScript = false;
  float Likelihood = 0.5f;
};

}  // namespace quarn
