#pragma once
#include "engine/object/Component.hpp"
#include "engine/render/Rgba.hpp"
#include "engine/seq/SeqEvent.hpp"

namespace quarn {

class GuiPainter;

// Something the GUI draws: panels, icons and texts. The painter walks the GUI tree each frame and asks
// every enabled graphic on an active object to draw itself; colour and alpha tracks of sequences tint it.
class GuiGraphic : public eng::ComponentOf<GuiGraphic>, public eng::SeqTintable {
 public:
  eng::Rgba Color{255, 255, 255, 255};

  void SetSequenceTint(float r, float g, float b, float a, bool alphaOnly) override;
  // The colour with the tint applied.
  eng::Rgba Tinted() const;

  virtual void Draw(GuiPainter& painter, int view, float depth) = 0;

  static void Describe(eng::TypeBuilder<GuiGraphic>& t);

 private:
  float tint_[4] = {1, 1, 1, 1};
};

}  // namespace quarn
