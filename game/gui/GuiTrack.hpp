#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class Camera;
}

namespace quarn {

// Keeps a GUI object over a point of the game world (the combo text over a beaten enemy).
class GuiTrack : public eng::ComponentOf<GuiTrack> {
 public:
  eng::Vec3 Point;
  eng::Ref<eng::SceneObject> TrackTransform;
  eng::Ref<eng::Camera> TrackCamera;  // none: the game camera

  // The GUI world position over the tracked point, keeping this object's own z.
  eng::Vec3 Target() const;
  void JumpToTarget();

  void OnFrame() override;

  static void Describe(eng::TypeBuilder<GuiTrack>& t);
};

}  // namespace quarn
