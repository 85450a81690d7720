/*
 * Keeps drifting particles in the camera's view. Each late frame copies the live particles, lets
 * Wrap end or move those that have left, and writes them back only if something changed.
 */
#include "game/effects/CloudParticles.hpp"

#include <algorithm>

#include "engine/fx/ParticleEmitter.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameCamera.hpp"

namespace quarn {

bool CloudParticles::Wrap(std::span<eng::Particle> particles, eng::Vec2 topRight, float bottom,
                          float margin) {
  bool changed = false;
  for (eng::Particle& p : particles) {
    if (p.age >= p.life) continue;
    if (p.position.x > topRight.x + margin) {
      // Reaching its full life makes the particle count as dead in the test above.
      p.age = p.life;  // its life ends
      changed = true;
    } else if (p.position.y > topRight.y + margin) {
      // The overshoot carries over below the lower edge: with top 8, bottom -8 and margin 1, a
      // particle at 9.5 goes to -9.5.
      p.position.y = bottom - (p.position.y - topRight.y);
      changed = true;
    }
  }
  return changed;
}

void CloudParticles::OnCreate() {
  // A reference that was already set wins over the emitter on the same object.
  if (!ParticleSystem.WasSet()) ParticleSystem = Owner().Get<eng::ParticleEmitter>();
  // Reserved once, so copying up to BufferSize particles each frame does not allocate.
  buffer_.reserve(BufferSize);
}

eng::Camera* CloudParticles::ViewCamera() {
  // The component's own camera comes first, then the game's; with neither, the frame is skipped.
  if (eng::Camera* c = Camera.Get()) return c;
  if (Game::HasInstance())
    if (GameCamera* g = Game::Instance().GameCamera.Get()) return g->Camera.Get();
  return nullptr;
}

void CloudParticles::OnLateFrame() {
  eng::ParticleEmitter* emitter = ParticleSystem.Get();
  eng::Camera* camera = ViewCamera();
  if (!emitter || !camera || camera->OrthographicSize == 0) return;
  const eng::Vec3 topRight = camera->ViewportToWorldPoint({1, 1, 0});
  const float bottom = camera->ViewportToWorldPoint({1, 0, 0}).y;
  const std::span<const eng::Particle> live = emitter->GetParticles();
  const size_t n = std::min(live.size(), size_t(BufferSize));
  buffer_.assign(live.begin(), live.begin() + long(n));
  if (Wrap(buffer_, {topRight.x, topRight.y}, bottom, Margin)) emitter->SetParticles(buffer_);
}

void CloudParticles::Describe(eng::TypeBuilder<CloudParticles>& t) {
  t.Name("CloudParticles").Base<eng::Component>();
  t.Field("Margin", &CloudParticles::Margin)
      .Field("ParticleSystem", &CloudParticles::ParticleSystem)
      .Field("Camera", &CloudParticles::Camera);
}

}  // namespace quarn
