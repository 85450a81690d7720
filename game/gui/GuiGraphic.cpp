/*
 * Keeps the tint that sequences set apart from Color and multiplies the two on request, so Color
 * itself stays unchanged.
 */
#include "game/gui/GuiGraphic.hpp"

#include <algorithm>

namespace quarn {

void GuiGraphic::SetSequenceTint(float r, float g, float b, float a, bool alphaOnly) {
  if (!alphaOnly) {
    tint_[0] = r;
    tint_[1] = g;
    tint_[2] = b;
  }
  tint_[3] = a;
}

eng::Rgba GuiGraphic::Tinted() const {
  // The clamp stops a tint above 1 from wrapping: 200 * 1.5 is 300 and becomes 255.
  auto mul = [](uint8_t c, float t) { return uint8_t(std::clamp(float(c) * t, 0.0f, 255.0f)); };
  return {mul(Color.r, tint_[0]), mul(Color.g, tint_[1]), mul(Color.b, tint_[2]), mul(Color.a, tint_[3])};
}

void GuiGraphic::Describe(eng::TypeBuilder<GuiGraphic>& t) {
  t.Name("GuiGraphic").Base<eng::Component>();
}

}  // namespace quarn
