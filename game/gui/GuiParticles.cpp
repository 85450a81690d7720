/*
 * Turns the live particles of an emitter into circles or rotated sprites on the painter's draw
 * list. The emitter is looked up on the first draw, and its effect definition then supplies the
 * look and blending, and the size and colour for each particle's age.
 */
#include "game/gui/GuiParticles.hpp"

#include "engine/fx/ParticleEffect.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/TextureRegistry.hpp"
#include "game/gui/GuiPainter.hpp"

namespace quarn {

namespace {
eng::Rgba Times(eng::Rgba a, eng::Rgba b) {
  // Adding 127 rounds to the nearest: 100 * 101 / 255 is 39.6 and gives 40, while 255 * 255 stays
  // 255.
  auto m = [](uint8_t x, uint8_t y) { return uint8_t((int(x) * int(y) + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}
}  // namespace

void GuiParticles::Draw(GuiPainter& painter, int view, float depth) {
  // The flag is set even when no emitter is found, so one added later goes unnoticed.
  if (!looked_) {
    looked_ = true;
    emitter_ = Owner().Get<eng::ParticleEmitter>();
  }
  const eng::ParticleEmitter* emitter = emitter_.Get();
  const eng::ParticleEffect* e = emitter ? emitter->Definition() : nullptr;
  if (!e || emitter->GetParticles().empty()) return;
  painter.Art();  // the shared textures are made with the art
  const eng::TextureRegistry& textures = Owner().GetEngine().GetGraphics().Textures();
  const eng::TextureId texture =
      textures.Bound(textures.Find(e->look == eng::ParticleLook::Soft ? "soft" : "white"));
  const eng::Rgba tint = Tinted();
  for (const eng::Particle& q : emitter->GetParticles()) {
    const float t = q.age / q.life;
    const float size = e->SizeAt(t) * q.size;
    const eng::DrawStyle style{Times(e->ColorAt(t), tint), painter.Layer(), depth, e->blend};
    // Size is a diameter, hence the half for the radius.
    if (e->look == eng::ParticleLook::Dot)
      painter.List().FillCircle(view, q.position, size * 0.5f, style);
    else if (texture)
      painter.List().SpriteTurned(view, texture, q.position, {size, size}, q.rotation, false, style);
  }
}

void GuiParticles::Describe(eng::TypeBuilder<GuiParticles>& t) {
  t.Name("GuiParticles").Base<GuiGraphic>();
}

}  // namespace quarn
