#pragma once
#include <string>

#include "engine/base/Vec.hpp"
#include "game/gui/GuiGraphic.hpp"

namespace quarn {

// A rounded panel or button face from the GUI art kit, stretched as a 9-slice: the corners keep their
// size (Border, in world units), the edges and the middle stretch to Size.
class GuiPanel : public eng::ComponentOf<GuiPanel, GuiGraphic> {
 public:
  std::string Sprite = "GuiPanel";
  eng::Vec2 Size{4, 2};
  float Border = 0.4f;
  // The share of the sprite's side that is corner, on each edge.
  float SliceFraction = 0.3f;

  void Draw(GuiPainter& painter, int view, float depth) override;

  static void Describe(eng::TypeBuilder<GuiPanel>& t);

 private:
  int sprite_ = -2;  // -2: not looked up yet
};

}  // namespace quarn
