/*
 * Turns a sprite id and a Paint into textured quads on the draw list, after Find has resolved the
 * id and Apply has folded material overrides into the Paint. An id below zero is skipped by
 * Sprite, so callers can pass a failed lookup straight on.
 */
#include "game/effects/DrawContext.hpp"

#include <algorithm>
#include <cmath>

#include "game/effects/PaletteShade.hpp"

namespace quarn {

namespace {
// Multiplies two bytes as fractions of 255, rounded to nearest: 255 leaves the other unchanged,
// and 128 by 128 gives 64.
uint8_t Mul(uint8_t a, uint8_t b) {
  return uint8_t((int(a) * int(b) + 127) / 255);
}
}  // namespace

void DrawContext::Sprite(int id, eng::Vec2 at, eng::Vec2 scale, int layer, float depth,
                         const Paint& paint) const {
  if (id < 0 || paint.cut <= 0) return;
  const eng::ArtSprite& s = art->Sprite(id);
  const eng::TextureId texture = art->PageTexture(s.page);
  if (texture == 0) return;  // no picture output holds the atlas yet
  eng::Vec2 size{s.size.x * scale.x, s.size.y * scale.y};
  eng::TexRect source = s.rect;
  if (paint.cut < 1) {  // keep the bottom share: the rest is cut away from the top
    // With cut 0.25 a 16-pixel source keeps its lowest 4 rows. A quad one unit high shrinks to
    // 0.25 and its centre drops 0.375, so its bottom edge stays put. At least one row is kept.
    const int keep = std::max(1, int(std::lround(float(source.h) * paint.cut)));
    source.y += source.h - keep;
    source.h = keep;
    at.y -= size.y * (1 - paint.cut) * 0.5f;
    size.y *= paint.cut;
  }
  eng::Rgba tint = paint.tint;
  if (shade && shade->Active()) {
    const eng::Rgba day = shade->Of(id);
    tint = {Mul(tint.r, day.r), Mul(tint.g, day.g), Mul(tint.b, day.b), tint.a};
  }
  list->SpriteTurned(view, texture, at, size, paint.rotation, paint.flipX, eng::DrawStyle{tint, layer, depth},
                     source);
  // Added twice over the sprite, in the ramp's colour: every surface brighter than its outline
  // saturates to the flash colour while the outline keeps the shape readable.
  if (paint.flash.a > 0)
    for (int pass = 1; pass <= 2; ++pass)
      list->SpriteTurned(
          view, texture, at, size, paint.rotation, paint.flipX,
          eng::DrawStyle{paint.flash, layer, depth - 0.001f * float(pass), eng::BlendMode::Additive}, source);
}

int DrawContext::Find(const std::string& name, int variant) const {
  const int id = art->Find(name, variant, bank);
  // A recipe missing from the current bank falls back to bank 0; the result is negative only if
  // that fails too.
  return id >= 0 || bank == 0 ? id : art->Find(name, variant, 0);
}

void DrawContext::Apply(const eng::MaterialProps& props, Paint& paint) const {
  if (props.Empty()) return;
  eng::Rgba tint;
  if (props.GetColor(names->tintColor, tint)) {
    paint.tint = {Mul(paint.tint.r, tint.r), Mul(paint.tint.g, tint.g), Mul(paint.tint.b, tint.b),
                  Mul(paint.tint.a, tint.a)};
  }
  float f = 0;
  // Blend scales the alpha left by the tint above, so the two fade together.
  if (props.GetFloat(names->blend, f))
    paint.tint.a = uint8_t(std::lround(float(paint.tint.a) * std::clamp(f, 0.0f, 1.0f)));
  if (props.GetFloat(names->cutVal, f)) paint.cut = std::clamp(f, 0.0f, 1.0f);
  if (const int ramp = props.GetTexture(names->lightRamp)) paint.flash = textures->Brightest(ramp);
}

eng::Rgba DrawContext::RampColor(const std::string& ramp) const {
  const eng::TextureRegistry::Handle h = textures->Find(ramp);
  // An unknown ramp gives zero alpha, which Sprite takes as no flash.
  return h ? textures->Brightest(h) : eng::Rgba{0, 0, 0, 0};
}

}  // namespace quarn
