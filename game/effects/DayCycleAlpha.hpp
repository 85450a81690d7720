#pragma once

#include "engine/base/NameId.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class Renderer;
}

namespace quarn {

class WorldCustomizer;

// Shows a renderer only while keyframe `Keyframe` of the day cycle has weight, fading it with that
// weight through "_TintColor" (grey, alpha half the weight): night-only or day-only decorations.
class DayCycleAlpha : public eng::ComponentOf<DayCycleAlpha> {
 public:
  eng::Ref<eng::Renderer> Renderer;  // the renderer on the same object unless set
  int Keyframe = 0;
  eng::Ref<WorldCustomizer> Customizer;  // the game's current one unless set

  void OnCreate() override;
  void OnFrame() override;
  static void Describe(eng::TypeBuilder<DayCycleAlpha>& t);

 private:
  eng::NameId tint_{"_TintColor"};
};

}  // namespace quarn
