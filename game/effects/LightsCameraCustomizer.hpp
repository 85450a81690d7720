#pragma once
#include "game/effects/PropertyCustomizer.hpp"

namespace quarn {

// On the lights camera (the object with the LightsView): points it at the light buffers of the day
// cycle in force. Where the device uses several render targets at once, the lights go into the light
// map and the customizer's light-direction map; otherwise into the light map only. Without a
// customizer nothing changes.
class LightsCameraCustomizer : public eng::ComponentOf<LightsCameraCustomizer, PropertyCustomizer> {
 public:
  static void Describe(eng::TypeBuilder<LightsCameraCustomizer>& t);

 protected:
  void Apply() override;
};

}  // namespace quarn
