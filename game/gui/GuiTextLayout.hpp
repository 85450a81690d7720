#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/text/FontLibrary.hpp"

namespace quarn {

// How a GUI text is set: sizes in world units of the GUI camera.
struct GuiTextStyle {
  std::string font;  // empty: the default font
  float size = 0.5f;
  eng::Rgba color{255, 255, 255, 255};
  eng::Rgba outline{0, 0, 0, 0};  // alpha 0: no outline
  eng::TextAlign align = eng::TextAlign::Center;
  float wrapWidth = 0;  // 0: no wrapping
  bool rightToLeft = false;
};

// Every measure and draw of GUI text goes through here, so the GUI switches to the engine's shared
// text layout in one place. Measuring and drawing break lines the same way.
class GuiTextLayout {
 public:
  static constexpr int MeasurePixels = 64;

  struct Line {
    size_t begin = 0, length = 0;
    float width = 0;
  };

  // Lines of the text at the style (explicit breaks and word wrapping); returns the block size.
  eng::Vec2 Layout(std::string_view text, const GuiTextStyle& style, std::vector<Line>& lines);
  eng::Vec2 Measure(std::string_view text, const GuiTextStyle& style);
  float LineHeight(const GuiTextStyle& style);
  // Draws a block laid out by Layout with its centre at `centre`; allocates nothing once the draw
  // list has grown to its frame size.
  // `scale` multiplies the style's size (the object's scale); `color` replaces its colour (tinted).
  void Draw(eng::DrawList& list, int view, std::string_view text, const std::vector<Line>& lines, eng::Vec2 size,
            const GuiTextStyle& style, float scale, eng::Rgba color, eng::Vec2 centre, int layer, float depth);

 private:
  float Width(std::string_view text, const GuiTextStyle& style);
  eng::Font& FontOf(const GuiTextStyle& style);

  eng::FontLibrary fonts_;
  std::vector<Line> scratch_;
};

}  // namespace quarn
