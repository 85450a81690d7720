/*
 * Answers whether a renderer can be seen by testing its world box against cameras, with nothing
 * cached between calls. Both public queries check the renderer's own state first and then leave
 * the camera's part to SeenBy.
 */
#include "engine/render/Renderer.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/render/Camera.hpp"

namespace eng {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
  t.Name("Renderer").Base<Component>();
  t.Field("boundsCenter", &Renderer::BoundsCenter);
  t.Field("boundsSize", &Renderer::BoundsSize);
}

Aabb Renderer::WorldBounds() const {
  const Transform& tr = Owner().GetTransform();
  return Aabb::Around(tr.Position(), tr.Rotation(), tr.LossyScale(), BoundsCenter, BoundsSize);
}

bool Renderer::Showing() const {
  return !Dead() && Enabled() && Owner().ActiveInTree();
}

bool Renderer::SeenBy(const Camera& camera, const Aabb& bounds) const {
  // The camera's state is checked here because IsVisibleTo accepts any camera, not just listed
  // ones. The box test comes last, after the cheaper checks.
  return camera.ActiveAndEnabled() && (camera.CullingMask & Engine::LayerMask(Layer())) != 0 &&
         camera.InView(bounds);
}

bool Renderer::IsVisible() const {
  if (!Showing()) return false;
  // Computed once and shared by the tests against all cameras.
  Aabb bounds = WorldBounds();
  for (const Camera* cam : Camera::AllCameras(Owner().GetEngine()))
    if (SeenBy(*cam, bounds)) return true;
  return false;
}

bool Renderer::IsVisibleTo(const Camera& camera) const {
  return Showing() && SeenBy(camera, WorldBounds());
}

}  // namespace eng
