/*
 * Builds a dial from two triangle fans: a full back disc and a smaller lit sector whose share is
 * CutVal. Both are built in the same member arrays, which are sized for a full disc. SetFloat
 * changes the share by property name and keeps it within 0 to 1.
 */
#include "game/gui/GuiRadial.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/SceneObject.hpp"
#include "engine/object/TypeInfo.hpp"
#include "game/gui/GuiPainter.hpp"

namespace quarn {

bool GuiRadial::SetFloat(std::string_view property, float value) {
  if (property != CutValProperty) return false;
  CutVal = std::clamp(value, 0.0f, 1.0f);
  return true;
}

void GuiRadial::Fan(GuiPainter& painter, int view, eng::Vec2 centre, float radius, float share,
                    eng::Rgba color, float depth) {
  // Whole segments plus the last partial one, so the edge moves smoothly as the share shrinks.
  const float steps = share * float(Segments);
  // The small subtraction keeps rounding from adding an empty sliver. A share of 0.26 gives 12.48
  // steps and 13 segments, the last ending at 12.48.
  const int count = std::min(Segments, int(std::ceil(steps - 1e-4f)));
  if (count <= 0) return;
  vertices_[0] = {centre, {255, 255, 255, 255}};
  for (int i = 0; i <= count; ++i) {
    const float s = std::min(float(i), steps) / float(Segments);
    // Starts at a quarter turn, straight up, and subtracts to run clockwise: share 0.25 ends at
    // angle 0, three o'clock.
    const float angle = float(std::numbers::pi) / 2 - s * 2 * float(std::numbers::pi);
    vertices_[size_t(i) + 1] = {{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)},
                                {255, 255, 255, 255}};
  }
  for (int i = 0; i < count; ++i) {
    indices_[size_t(i) * 3] = 0;
    indices_[size_t(i) * 3 + 1] = uint16_t(i + 1);
    indices_[size_t(i) * 3 + 2] = uint16_t(i + 2);
  }
  painter.List().Triangles(view, std::span(vertices_.data(), size_t(count) + 2),
                           std::span(indices_.data(), size_t(count) * 3),
                           eng::DrawStyle{color, painter.Layer(), depth});
}

void GuiRadial::Draw(GuiPainter& painter, int view, float depth) {
  const eng::Transform& t = Owner().GetTransform();
  const eng::Vec3 p = t.Position();
  const float r = Radius * std::abs(t.LossyScale().y);
  eng::Rgba back = BackColor;
  // Only the alpha of the tinted colour reaches the back disc, so it fades with the sector but
  // keeps its own colour.
  back.a = uint8_t(int(back.a) * int(Tinted().a) / 255);
  Fan(painter, view, {p.x, p.y}, r, 1, back, depth + 0.001f);
  Fan(painter, view, {p.x, p.y}, std::max(0.0f, r - Rim * std::abs(t.LossyScale().y)), CutVal, Tinted(),
      depth);
}

void GuiRadial::Describe(eng::TypeBuilder<GuiRadial>& t) {
  t.Name("GuiRadial").Base<GuiGraphic>();
  t.Field("Radius", &GuiRadial::Radius);
  t.Field("Rim", &GuiRadial::Rim);
  t.Field("CutVal", &GuiRadial::CutVal);
}

}  // namespace quarn
