#pragma once

namespace eng {
class ParticleSystem;
}

namespace quarn {

struct DrawContext;

// Every live particle of the engine's emitters, over everything else of the world: squares turned by
// their spin, round dots, or soft glows (added light when the effect is additive), coloured and sized
// by their age.
class ParticleDrawer {
 public:
  void Draw(const DrawContext& ctx, const eng::ParticleSystem& particles) const;
};

}  // namespace quarn
