#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace quarn {

class GuiPanel;
class TextSource;

// Keeps a background plate sized to a text: at the end of every frame the plate's size becomes the
// text's laid-out size plus the padding.
class TextBounds : public eng::ComponentOf<TextBounds> {
 public:
  eng::Ref<TextSource> Text;
  eng::Ref<GuiPanel> Target;
  eng::Vec2 Padding;

  void OnLateFrame() override;

  static void Describe(eng::TypeBuilder<TextBounds>& t);
};

}  // namespace quarn
