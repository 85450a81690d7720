#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "game/world/WorldCustomizer.hpp"

namespace quarn {

// Diagnostics: while enabled, every drawn frame shows the day cycle's light-direction map in an inset
// at the top left of the screen: per texel red and green the direction the light comes from (mid grey
// where none does), blue its strength. Reached from the developer panel.
class DebugLightDirMap : public eng::ComponentOf<DebugLightDirMap> {
 public:
  float Size = 0.4f;
  eng::Ref<WorldCustomizer> Customizer;  // the game controller's current one unless set

  // Texels drawn in the last frame.
  int Drawn() const { return drawn_; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<DebugLightDirMap>& t);

 private:
  const LightDirectionMap* Map();
  void Draw();
  int drawer_ = 0;
  int drawn_ = 0;
  eng::Ref<WorldCustomizer> found_;
};

}  // namespace quarn
