#pragma once
#include <string>
#include <vector>

#include "engine/object/Ref.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/world/CubeRandomizer.hpp"

namespace quarn {

// Gives the arrow source on the same object a rhythm from one of Patterns ('1' = a shot on that beat)
// and a random phase of whole beats.
class RandomizeArrowPattern : public eng::ComponentOf<RandomizeArrowPattern, CubeRandomizer> {
 public:
  float SecondsPerBeat = 0.4f;
  std::vector<std::string> Patterns;
  // Switched off for patterns that start with a double shot ("101").
  std::vector<eng::Ref<eng::SceneObject>> DisableOnDoublePattern;

  void Randomize(TileMap& section) override;
  static void Describe(eng::TypeBuilder<RandomizeArrowPattern>& t);
};

// Kept for sections that name it; the phase comes from RandomizeArrowPattern.
class RandomizeArrowStart : public eng::ComponentOf<RandomizeArrowStart, CubeRandomizer> {
 public:
  static void Describe(eng::TypeBuilder<RandomizeArrowStart>& t);
};

}  // namespace quarn
