/*
 * Draws a button's background as a nine-slice sprite, picking sprite and colour from the nearest
 * GuiButton at or above it in the tree. The state is read anew on each Draw, so the button never
 * has to notify its face.
 */
#include "game/gui/GuiButtonFace.hpp"

#include <cmath>

#include "engine/object/SceneObject.hpp"
#include "game/gui/Gui.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiPainter.hpp"

namespace quarn {

// The search runs once and its result is kept, even when nothing was found.
GuiButton* GuiButtonFace::Button() {
  if (!searched_) {
    searched_ = true;
    for (eng::SceneObject* o = &Owner(); o; o = o->Parent())
      if (GuiButton* b = o->Get<GuiButton>()) {
        button_ = b;
        break;
      }
  }
  return button_.Get();
}

// Pressed wins over inactive, and a face without a button looks released.
GuiButtonFace::Look GuiButtonFace::CurrentLook() {
  const GuiButton* b = Button();
  if (!b) return Look::Up;
  if (b->Pressed()) return Look::Down;
  return b->Active() ? Look::Up : Look::Inactive;
}

bool GuiButtonFace::Glowing() {
  const GuiButton* b = Button();
  return b && !b->Pressed() && b->Highlighted() && Gui::TV();
}

void GuiButtonFace::Draw(GuiPainter& painter, int view, float depth) {
  // -2 means the sprites have not been looked up; all three are fetched together.
  if (up_ == -2) {
    up_ = painter.FindSprite("GuiButton");
    down_ = painter.FindSprite("GuiButtonDown");
    glow_ = painter.FindSprite("GuiFocusGlow");
  }
  const eng::Transform& t = Owner().GetTransform();
  const eng::Vec3 p = t.Position(), s = t.LossyScale();
  const eng::Vec2 size{std::abs(Size.x * s.x), std::abs(Size.y * s.y)};
  const float border = Border * std::abs(s.y);
  const Look look = CurrentLook();
  if (Glowing()) {
    // The glow sticks out by half a border on each side: a border of 0.2 gives 0.1 more per side
    // and a glow border of 0.3.
    const float grow = border * 0.5f;
    painter.NineSlice(view, glow_, {p.x, p.y}, {size.x + 2 * grow, size.y + 2 * grow}, border + grow, 0.3f,
                      GlowColor, depth + 0.0001f);
  }
  eng::Rgba color = look == Look::Inactive ? InactiveColor : Tinted();
  // Alpha comes from the tint in either case, so an inactive face fades like an active one.
  color.a = Tinted().a;
  painter.NineSlice(view, look == Look::Down ? down_ : up_, {p.x, p.y}, size, border, 0.3f, color, depth);
}

void GuiButtonFace::Describe(eng::TypeBuilder<GuiButtonFace>& t) {
  t.Name("GuiButtonFace").Base<GuiGraphic>();
  t.Field("Size", &GuiButtonFace::Size);
  t.Field("Border", &GuiButtonFace::Border);
}

}  // namespace quarn
