#pragma once
#include "engine/object/Component.hpp"

namespace quarn {

// Draws the light map: the sky light of the day cycle as the ambient, and every enabled light as a
// soft additive glow of its range and colour, in the quarter-resolution light stage that multiplies
// the world. Switched off with the light map itself ("DISABLE_LIGHTMAP").
class LightsView : public eng::ComponentOf<LightsView> {
 public:
  float AmbientFloor = 0.35f;  // the darkest the ambient gets, so night stays readable

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<LightsView>& t);

 private:
  void Draw();
  int drawer_ = 0;
};

}  // namespace quarn
