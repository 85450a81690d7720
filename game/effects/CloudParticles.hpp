#pragma once
#include <span>
#include <vector>

#include "engine/fx/Particle.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class Camera;
class ParticleEmitter;
}  // namespace eng

namespace quarn {

// Keeps a cloud emitter's particles round the descending camera: a cloud that drifts past the right
// edge (plus `Margin`) ends, and one left more than `Margin` above the view comes back as far below
// its bottom edge. Nothing happens while the camera has no size.
class CloudParticles : public eng::ComponentOf<CloudParticles> {
 public:
  static constexpr int BufferSize = 1000;
  float Margin = 4;
  eng::Ref<eng::ParticleEmitter> ParticleSystem;  // the emitter on the same object unless set
  eng::Ref<eng::Camera> Camera;                   // the game's camera unless set

  // Applies the rule to `particles` for a view whose top-right corner is `topRight` and whose bottom
  // edge is at `bottom`; true when any particle changed.
  static bool Wrap(std::span<eng::Particle> particles, eng::Vec2 topRight, float bottom, float margin);

  void OnCreate() override;
  void OnLateFrame() override;
  static void Describe(eng::TypeBuilder<CloudParticles>& t);

 private:
  eng::Camera* ViewCamera();
  std::vector<eng::Particle> buffer_;
};

}  // namespace quarn
