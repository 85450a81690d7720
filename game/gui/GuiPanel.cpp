/*
 * Draws a named sprite as a 9-slice at its object's position, with the size following the object's
 * scale on both axes.
 */
#include "game/gui/GuiPanel.hpp"

#include <cmath>

#include "engine/object/SceneObject.hpp"
#include "game/gui/GuiPainter.hpp"

namespace quarn {

void GuiPanel::Draw(GuiPainter& painter, int view, float depth) {
  if (sprite_ == -2) sprite_ = painter.FindSprite(Sprite);
  const eng::Transform& t = Owner().GetTransform();
  const eng::Vec3 p = t.Position(), s = t.LossyScale();
  // The border follows the vertical scale alone, so it stays equal on both axes under uneven
  // scaling: scale 3 by 1 keeps 0.4.
  painter.NineSlice(view, sprite_, {p.x, p.y}, {Size.x * s.x, Size.y * s.y}, Border * std::abs(s.y),
                    SliceFraction, Tinted(), depth);
}

void GuiPanel::Describe(eng::TypeBuilder<GuiPanel>& t) {
  t.Name("GuiPanel").Base<GuiGraphic>();
  t.Field("Sprite", &GuiPanel::Sprite);
  t.Field("Size", &GuiPanel::Size);
  t.Field("Border", &GuiPanel::Border);
  t.Field("SliceFraction", &GuiPanel::SliceFraction);
}

}  // namespace quarn
