#pragma once
#include <string>

#include "engine/object/Component.hpp"

namespace quarn {

// Softens the light map every frame: `BleedPasses` passes spread light into the shadows next to it,
// then `BlurPass` passes blur it (the engine's light post-process runs them after the lights are
// drawn). The objects that glow on the light map are the engine's glow list.
class LightsPostProcessor : public eng::ComponentOf<LightsPostProcessor> {
 public:
  std::string BlurMaterial, BleedMaterial;  // content names of the two passes (their looks are fixed)
  int BlurPass = 1;
  int BleedPasses = 1;

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  static void Describe(eng::TypeBuilder<LightsPostProcessor>& t);

 private:
  void Apply(int bleeds, int blurs);
};

}  // namespace quarn
