#pragma once

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class Camera;
}

namespace quarn {

// Keeps a second camera framed like the first: each frame the target takes the source's aspect and
// orthographic size when they differ.
class CopyCameraAspect : public eng::ComponentOf<CopyCameraAspect> {
 public:
  eng::Ref<eng::Camera> Source, Target;

  void OnLateFrame() override;
  static void Describe(eng::TypeBuilder<CopyCameraAspect>& t);
};

}  // namespace quarn
