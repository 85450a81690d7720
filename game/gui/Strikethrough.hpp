#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace quarn {

class TextSource;

// A bar across a text (a completed mission line), as wide as the text is drawn.
class Strikethrough : public eng::ComponentOf<Strikethrough> {
 public:
  eng::Ref<TextSource> Text;
  eng::Ref<eng::SceneObject> Cube;

  // The bar's local x scale becomes the text's rendered width, and the bar shows.
  void Show();
  void Clear();
  void PrepareCube() {}

  static void Describe(eng::TypeBuilder<Strikethrough>& t);
};

}  // namespace quarn
