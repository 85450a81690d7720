#pragma once
#include "engine/base/Vec.hpp"
#include "engine/object/Ref.hpp"
#include "game/gui/GuiGraphic.hpp"

namespace quarn {

class GuiButton;

// The face of a button from the GUI kit, following its button's state: raised and two-tone when up,
// sunk and darker while pressed, greyed while inactive, with the focus glow around it while focused or
// hovered (on devices without touch). Its colour tints the face.
class GuiButtonFace : public eng::ComponentOf<GuiButtonFace, GuiGraphic> {
 public:
  eng::Vec2 Size{3, 1.2f};
  float Border = 0.4f;
  eng::Rgba GlowColor{255, 236, 140, 255};
  eng::Rgba InactiveColor{150, 150, 158, 255};

  enum class Look { Up, Down, Inactive };
  Look CurrentLook();
  bool Glowing();

  void Draw(GuiPainter& painter, int view, float depth) override;

  static void Describe(eng::TypeBuilder<GuiButtonFace>& t);

 private:
  GuiButton* Button();

  eng::Ref<GuiButton> button_;
  bool searched_ = false;
  int up_ = -2, down_ = -2, glow_ = -2;
};

}  // namespace quarn
