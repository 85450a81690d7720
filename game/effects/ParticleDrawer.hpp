#pragma once
#include "engine/render/DrawList.hpp"

namespace eng {
class ParticleEmitter;
class ParticleSystem;
struct Particle;
struct ParticleEffect;
}  // namespace eng

namespace quarn {

struct DrawContext;

// Every live particle of the engine's emitters, over everything else of the world: squares turned by
// their spin, round dots, or soft glows (added light when the effect is additive), coloured and sized
// by their age. The clouds kept round the camera (an emitter with CloudParticles) are drawn in the sky
// instead, in front of the distant hills and seen only through the windows, as a few soft puffs each,
// in the day palette's highlight.
class ParticleDrawer {
 public:
  static constexpr float CloudDepth = 4.5f;  // in the sky layer: before the near hills, behind the spires

  void Draw(const DrawContext& ctx, const eng::ParticleSystem& particles) const;

 private:
  static void DrawCloud(const DrawContext& ctx, eng::TextureId soft, const eng::Particle& q, float size,
                        eng::Rgba colour);
};

}  // namespace quarn
