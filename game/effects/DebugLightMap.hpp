#pragma once
#include "engine/object/Component.hpp"

namespace quarn {

// Diagnostics: while enabled, every drawn frame shows the light map as it left the light stage (after
// its bleed and blur passes) in an inset at the top right of the screen, `Size` of the screen's width
// wide, over everything but the interface. Reached from the developer panel.
class DebugLightMap : public eng::ComponentOf<DebugLightMap> {
 public:
  static constexpr int Layer = 1000;  // over the composite's full-screen effects
  float Size = 0.4f;

  // Where the inset lies on a screen of this size (pixels, origin bottom-left): centre and size.
  static void Inset(float screenW, float screenH, float size, float aspect, bool right, float out[4]);

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<DebugLightMap>& t);

 private:
  void Draw();
  int drawer_ = 0;
};

}  // namespace quarn
