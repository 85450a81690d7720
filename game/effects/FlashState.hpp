#pragma once
#include "engine/object/SceneObject.hpp"
#include "engine/render/Renderer.hpp"
#include "game/effects/DrawContext.hpp"
#include "game/mechanics/Breakable.hpp"

namespace quarn {

// The paint of an object's own surfaces: its renderer's material overrides when it has one, and the
// flash of its breakable while that runs (objects drawn from their name have no renderer to flash).
inline void ApplyMaterial(const DrawContext& ctx, const eng::SceneObject& o, Paint& paint) {
  if (const eng::Renderer* r = o.Get<eng::Renderer>()) ctx.Apply(r->Overrides, paint);
  if (paint.flash.a == 0)
    if (const Breakable* b = o.Get<Breakable>(); b && b->Flashing())
      paint.flash = ctx.RampColor(b->FlashRamp);
}

}  // namespace quarn
