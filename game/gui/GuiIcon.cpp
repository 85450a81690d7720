/*
 * Draws one named sprite at its object's position, sized by the object's scale and coloured by the
 * tinted Color.
 */
#include "game/gui/GuiIcon.hpp"

#include "engine/object/SceneObject.hpp"
#include "game/gui/GuiPainter.hpp"

namespace quarn {

void GuiIcon::Draw(GuiPainter& painter, int view, float depth) {
  // An empty name yields -1, which ends the lookups and makes the painter skip the icon.
  if (sprite_ == -2) sprite_ = painter.FindSprite(Sprite);
  const eng::Transform& t = Owner().GetTransform();
  const eng::Vec3 p = t.Position(), s = t.LossyScale();
  painter.Sprite(view, sprite_, {p.x, p.y}, {Size.x * s.x, Size.y * s.y}, Tinted(), depth);
}

void GuiIcon::Describe(eng::TypeBuilder<GuiIcon>& t) {
  t.Name("GuiIcon").Base<GuiGraphic>();
  t.Field("Sprite", &GuiIcon::Sprite);
  t.Field("Size", &GuiIcon::Size);
}

}  // namespace quarn
