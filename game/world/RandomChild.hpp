#pragma once
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class Renderer;
}

namespace quarn {

// The weight of one child of a RandomChild.
class RandomChildWeight : public eng::ComponentOf<RandomChildWeight> {
 public:
  float Weight = 1;
  static void Describe(eng::TypeBuilder<RandomChildWeight>& t);
};

// Shows one of its children's renderers, chosen by weight on its first frame.
class RandomChild : public eng::ComponentOf<RandomChild> {
 public:
  std::vector<eng::Ref<eng::Renderer>> Renderers;
  std::vector<float> Weights;
  float TotalWeight = 0;

  // Fills Renderers and Weights from the children (a child without a weight counts 1).
  void Initialize();
  void OnStart() override;
  // Index into Renderers chosen for r in [0, TotalWeight].
  int Pick(float r) const;

  static void Describe(eng::TypeBuilder<RandomChild>& t);
};

}  // namespace quarn
