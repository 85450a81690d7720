#pragma once
#include <array>
#include <string_view>

#include "engine/render/DrawList.hpp"
#include "game/gui/GuiGraphic.hpp"

namespace quarn {

// A round dial that shows a share of a whole: a dark disc with a lit sector that starts at twelve
// o'clock and runs clockwise, like a clock face in every language, so it never mirrors. CutVal is the
// lit share, 1 a full disc and 0 none; screens may set it by the material float's name "_CutVal".
class GuiRadial : public eng::ComponentOf<GuiRadial, GuiGraphic> {
 public:
  static constexpr int Segments = 48;
  static constexpr std::string_view CutValProperty = "_CutVal";

  float Radius = 1;
  // The lit sector sits inside the back disc, leaving a rim of this width.
  float Rim = 0.08f;
  eng::Rgba BackColor{20, 26, 48, 255};
  float CutVal = 1;

  // Sets a float property of the dial's material; false for a name it does not have.
  bool SetFloat(std::string_view property, float value);

  void Draw(GuiPainter& painter, int view, float depth) override;

  static void Describe(eng::TypeBuilder<GuiRadial>& t);

 private:
  void Fan(GuiPainter& painter, int view, eng::Vec2 centre, float radius, float share, eng::Rgba color,
           float depth);

  std::array<eng::MeshVertex, Segments + 2> vertices_{};
  std::array<uint16_t, Segments * 3> indices_{};
};

}  // namespace quarn
