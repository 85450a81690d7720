#pragma once
#include <string>

#include "engine/base/Vec.hpp"
#include "game/gui/GuiGraphic.hpp"

namespace quarn {

// A single sprite of the art kit (an icon), drawn at Size.
class GuiIcon : public eng::ComponentOf<GuiIcon, GuiGraphic> {
 public:
  std::string Sprite;
  eng::Vec2 Size{1, 1};

  void Draw(GuiPainter& painter, int view, float depth) override;

  static void Describe(eng::TypeBuilder<GuiIcon>& t);

 private:
  int sprite_ = -2;  // -2: not looked up yet
};

}  // namespace quarn
