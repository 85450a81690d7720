#pragma once
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/object/Ref.hpp"
#include "game/gui/GuiGraphic.hpp"

namespace quarn {

// Draws the particles of the emitter on its object in the GUI, over the world, at the object's depth
// among the other graphics: the screens' sparkles and the particles their sequences drive. The
// graphic's colour tints every particle (a fading sequence fades them too).
class GuiParticles : public eng::ComponentOf<GuiParticles, GuiGraphic> {
 public:
  void Draw(GuiPainter& painter, int view, float depth) override;

  static void Describe(eng::TypeBuilder<GuiParticles>& t);

 private:
  eng::Ref<eng::ParticleEmitter> emitter_;
  bool looked_ = false;
};

}  // namespace quarn
