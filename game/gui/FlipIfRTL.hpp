#pragma once
#include "engine/object/Component.hpp"

namespace quarn {

// Mirrors its object left to right while the language reads right to left (its local x scale is
// negated), so a whole layout below it follows the reading direction. Texts keep their glyphs: the
// painter never mirrors a glyph, and text sources swap their own alignment.
class FlipIfRTL : public eng::ComponentOf<FlipIfRTL> {
 public:
  bool Flipped() const { return flipped_; }

  void OnStart() override;
  void OnLateFrame() override;

  static void Describe(eng::TypeBuilder<FlipIfRTL>& t);

 private:
  void Follow();
  bool flipped_ = false;
  unsigned version_ = 0;
};

}  // namespace quarn
