#pragma once
#include <string_view>

#include "engine/base/Vec.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/text/TextStyle.hpp"

namespace eng {
class Engine;
}

namespace quarn {

// Every measure and draw of GUI text goes through here, onto the engine's one text layout (shaping,
// bidirectional order, wrapping), with sizes in world units of the GUI camera. Measuring asks the
// layout at the camera's pixel scale, so what is measured is what is drawn.
class GuiTextLayout {
 public:
  explicit GuiTextLayout(eng::Engine& engine) : engine_(engine) {}

  // World units per pixel of the GUI camera's view; 1 until the camera is known.
  void SetPixelsPerUnit(float pixelsPerUnit) { pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }

  // The laid-out block's width and height in world units.
  eng::Vec2 Measure(std::string_view text, const eng::TextStyle& style);
  // The largest size (not above style.size, not below minSize) at which the text fits the box.
  float FitSize(std::string_view text, eng::TextStyle style, eng::Vec2 box, float minSize);
  // The text with its anchor (the box's vertical middle at its left, centre or right, as aligned).
  void Draw(eng::DrawList& list, int view, std::string_view text, const eng::TextStyle& style,
            eng::Vec2 anchor, int layer, float depth);
  // The font of the texts of one language (the default font for a language without a set).
  eng::FontId FontFor(std::string_view language);

 private:
  eng::Engine& engine_;
  float pixelsPerUnit_ = 1;
};

}  // namespace quarn
