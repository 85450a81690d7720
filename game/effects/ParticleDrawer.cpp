#include "game/effects/ParticleDrawer.hpp"

#include "engine/fx/ParticleEmitter.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/loop/Engine.hpp"
#include "game/effects/DrawContext.hpp"
#include "game/effects/DrawLayer.hpp"

namespace quarn {

void ParticleDrawer::Draw(const DrawContext& ctx, const eng::ParticleSystem& particles) const {
  const eng::TextureId white = ctx.textures->Bound(ctx.textures->Find("white"));
  const eng::TextureId soft = ctx.textures->Bound(ctx.textures->Find("soft"));
  for (const eng::ParticleEmitter* emitter : particles.Alive()) {
    const eng::ParticleEffect* e = emitter->Definition();
    if (!e || (ctx.cameraMask & eng::Engine::LayerMask(emitter->Owner().Layer())) == 0) continue;
    for (const eng::Particle& q : emitter->GetParticles()) {
      if (!ctx.Sees(q.position)) continue;
      const float t = q.age / q.life;
      const float size = e->SizeAt(t) * q.size;
      const eng::DrawStyle style{e->ColorAt(t), DrawLayer::Particles, 0, e->blend};
      switch (e->look) {
        case eng::ParticleLook::Square:
          if (white)
            ctx.list->SpriteTurned(ctx.view, white, q.position, {size, size}, q.rotation, false, style);
          break;
        case eng::ParticleLook::Dot:
          ctx.list->FillCircle(ctx.view, q.position, size * 0.5f, style);
          break;
        case eng::ParticleLook::Soft:
          if (soft)
            ctx.list->SpriteTurned(ctx.view, soft, q.position, {size, size}, q.rotation, false, style);
          break;
      }
    }
  }
}

}  // namespace quarn
