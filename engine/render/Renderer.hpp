#pragma once
#include "engine/object/Component.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Aabb.hpp"
#include "engine/render/MaterialProps.hpp"

namespace eng {

class Camera;

// Base of everything drawn. Visibility is worked out when asked from the renderer's bounds and the
// enabled cameras, so the answer is the same whether or not a backend draws anything.
class Renderer : public ComponentOf<Renderer> {
 public:
  Vec3 BoundsCenter{};  // local bounds
  Vec3 BoundsSize{1, 1, 1};
  // Per-renderer material overrides ("_LightRamp" for a flash, "_TintColor", "_Blend", ...): set by
  // gameplay, read by whatever draws the renderer's object, never a new material.
  MaterialProps Overrides;

  Aabb WorldBounds() const;
  int Layer() const { return Owner().Layer(); }
  // Enabled, active in the tree, and inside the view of at least one enabled camera whose culling mask
  // holds this renderer's layer.
  bool IsVisible() const;
  // The same for one camera (which must itself be enabled).
  bool IsVisibleTo(const Camera& camera) const;

  static void Describe(TypeBuilder<Renderer>& t);

 private:
  bool Showing() const;
  bool SeenBy(const Camera& camera, const Aabb& bounds) const;
};

}  // namespace eng
