/*
 * Puts its object on the engine's GlowList while enabled and supplies the glow's colour. OnEnable
 * records in `joined_` whether the object was added, and OnDisable relies on that. Color caches
 * the parsed `Tint` beside the text it came from.
 */
#include "game/effects/RenderOnLights.hpp"

#include "engine/base/Color.hpp"
#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "game/core/Game.hpp"
#include "game/effects/GlowList.hpp"

namespace quarn {

eng::Rgba RenderOnLights::Color() {
  // Parsing is skipped while the text is unchanged. The text is stored before parsing, so a bad
  // tint warns once per change and not on each call.
  if (readTint_ == Tint) return color_;
  readTint_ = Tint;
  color_ = {255, 255, 255, 255};
  eng::Color c;
  if (!eng::Color::FromHex(Tint, c)) {
    eng::Log::Warning("RenderOnLights: tint \"" + Tint + "\" is not a colour; the glow is white");
    return color_;
  }
  uint8_t a = 0;
  c.ToBytes(color_.r, color_.g, color_.b, a);
  return color_;
}

void RenderOnLights::OnEnable() {
  if (Game::HasInstance() && Game::Instance().LowPerformance) return;
  if (GlowList* list = eng::EngineLocal<GlowList>::Find(Owner().GetEngine())) {
    list->Add(this);
    joined_ = true;
  }
}

void RenderOnLights::OnDisable() {
  // Nothing was added if the device was low on performance or no list existed, so there is nothing
  // to take out.
  if (!joined_) return;
  if (GlowList* list = eng::EngineLocal<GlowList>::Find(Owner().GetEngine())) list->Remove(this);
  joined_ = false;
}

void RenderOnLights::Describe(eng::TypeBuilder<RenderOnLights>& t) {
  t.Name("RenderOnLights").Base<eng::Component>();
  t.Field("Material", &RenderOnLights::Material)
      .Field("Tint", &RenderOnLights::Tint)
      .Field("Size", &RenderOnLights::Size)
      .Field("Intensity", &RenderOnLights::Intensity);
}

}  // namespace quarn
