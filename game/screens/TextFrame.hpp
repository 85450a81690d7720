#pragma once
#include <string>

#include "engine/base/Vec.hpp"
#include "engine/object/Component.hpp"

namespace quarn {

// The box a text of a screen must stay within (world units, centred on the box's anchor the way the
// text is aligned). Whenever the text changes it takes the largest size up to MaxSize at which it
// fits, so a longer translation shrinks instead of spilling out of its button or plate.
class TextFrame : public eng::ComponentOf<TextFrame> {
 public:
  eng::Vec2 Size{1, 1};
  float MaxSize = 0.5f;
  float MinSize = 0.2f;

  // Fits the text now (also done each frame the text differs from the last one fitted).
  void Fit();

  void OnLateFrame() override;
  static void Describe(eng::TypeBuilder<TextFrame>& t);

 private:
  std::string fitted_;
  bool done_ = false;
};

}  // namespace quarn
