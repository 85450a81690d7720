/*
 * Walks the live emitters and queues their visible particles in the draw list, each sized and
 * coloured by the share of its life that has passed. Emitters are filtered by effect and camera
 * layer before their particles are looked at. Clouds then branch off to DrawCloud and the sky
 * layer, and the others are drawn by the look of their effect.
 */
#include "game/effects/ParticleDrawer.hpp"

#include "engine/fx/ParticleEmitter.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/loop/Engine.hpp"
#include "game/effects/CloudParticles.hpp"
#include "game/effects/DrawContext.hpp"
#include "game/effects/DrawLayer.hpp"
#include "game/effects/PaletteShade.hpp"

namespace quarn {

namespace {
constexpr int kHighlight = 15;  // the palette entry clouds are painted in

// Multiplies two channels as fractions of 255, rounded to the nearest: 200 and 128 give 25727 /
// 255, so 100. A factor of 255 leaves the other unchanged.
uint8_t Mul(uint8_t a, uint8_t b) {
  return uint8_t((int(a) * int(b) + 127) / 255);
}
}  // namespace

void ParticleDrawer::DrawCloud(const DrawContext& ctx, eng::TextureId soft, const eng::Particle& q,
                               float size, eng::Rgba colour) {
  // The three puffs share one style, so a cloud keeps one colour and depth.
  const eng::DrawStyle style{colour, DrawLayer::Sky, CloudDepth};
  // A wide middle puff with a smaller one either side, the left one a little lower.
  ctx.list->Sprite(ctx.view, soft, q.position, {size * 1.3f, size * 0.8f}, style);
  ctx.list->Sprite(ctx.view, soft, {q.position.x - size * 0.55f, q.position.y - size * 0.08f},
                   {size * 0.8f, size * 0.6f}, style);
  ctx.list->Sprite(ctx.view, soft, {q.position.x + size * 0.5f, q.position.y + size * 0.05f},
                   {size * 0.9f, size * 0.65f}, style);
}

void ParticleDrawer::Draw(const DrawContext& ctx, const eng::ParticleSystem& particles) const {
  const eng::TextureId white = ctx.textures->Bound(ctx.textures->Find("white"));
  const eng::TextureId soft = ctx.textures->Bound(ctx.textures->Find("soft"));
  // Clouds use the plain soft texture, not an art sprite, so the palette's tint is applied by
  // hand. The bank shifts the entry as it does for the art's inks, and without a shade white
  // leaves the colour alone.
  const eng::Rgba cloudShade =
      ctx.shade ? ctx.shade->OfEntry(kHighlight + ctx.bank) : eng::Rgba{255, 255, 255, 255};
  for (const eng::ParticleEmitter* emitter : particles.Alive()) {
    const eng::ParticleEffect* e = emitter->Definition();
    if (!e || (ctx.cameraMask & eng::Engine::LayerMask(emitter->Owner().Layer())) == 0) continue;
    const bool clouds = emitter->Owner().Get<CloudParticles>() != nullptr;
    for (const eng::Particle& q : emitter->GetParticles()) {
      const float t = q.age / q.life;
      const float size = e->SizeAt(t) * q.size;
      // A cloud passes its size as well, because its puffs reach well past its position.
      if (!ctx.Sees(q.position, clouds ? size : 0)) continue;
      if (clouds) {
        const eng::Rgba c = e->ColorAt(t);
        if (soft)
          DrawCloud(ctx, soft, q, size,
                    {Mul(c.r, cloudShade.r), Mul(c.g, cloudShade.g), Mul(c.b, cloudShade.b), c.a});
        // Stands outside the texture check, so a cloud without its texture is skipped and not
        // drawn again among the ordinary particles.
        continue;
      }
      const eng::DrawStyle style{e->ColorAt(t), DrawLayer::Particles, 0, e->blend};
      switch (e->look) {
        case eng::ParticleLook::Square:
          if (white)
            ctx.list->SpriteTurned(ctx.view, white, q.position, {size, size}, q.rotation, false, style);
          break;
        case eng::ParticleLook::Dot:
          // The size is a diameter here, hence the half. Dots need no texture, whereas squares and
          // soft glows are left out when theirs is not there.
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
