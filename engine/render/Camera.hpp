#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include "engine/render/CameraMath.hpp"
#include "engine/render/OrthoView.hpp"

#include "engine/base/Vec.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Event.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Aabb.hpp"
#include "engine/physics/Ray.hpp"

namespace eng {

class Engine;

struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// An orthographic camera looking along its object's forward (+z) axis. Screen positions are pixels with
// the origin at the bottom-left and y up; viewport positions run 0..1 over the camera's pixel rect; the
// z of a viewport or screen point is the distance in front of the camera.
class Camera : public ComponentOf<Camera> {
 public:
  float OrthographicSize = 5;  // half the view height in world units
  float Depth = 0;             // cameras draw in increasing depth
  float NearClip = 0.3f;
  float FarClip = 1000;
  uint32_t CullingMask = ~0u;
  Vec4 ClearColor{0, 0, 0, 1};
  Vec2 RectPosition{0, 0};  // the viewport rect, as fractions of the screen
  Vec2 RectSize{1, 1};

  // Width over height: the pixel rect's unless set.
  float Aspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { aspectSet_ = false; }
  PixelRect GetPixelRect() const;

  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
  Vec3 ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
  // From the near plane along the view direction.
  Ray ViewportPointToRay(Vec2 viewport) const;
  Ray ScreenPointToRay(Vec2 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(Vec3(screen)).XY());
  }
  // True when the box reaches into the view volume (not merely touching its edge).
  // The pure orthographic model of this camera as it stands now.
  CameraMath Math() const;
  // The camera as the draw list describes a view (for the renderers of the output phase).
  OrthoView DrawView() const;
  bool InView(const Aabb& bounds) const;

  // Raised around drawing this camera; the output stage drives them through RenderAll.
  Event<Camera&> PreCull;
  Event<Camera&> PostRender;

  // The enabled cameras of the engine (active and enabled), in depth order; equal depths in creation order.
  static const std::vector<Camera*>& AllCameras(Engine& engine);
  // For each enabled camera in depth order: PreCull, draw, PostRender.
  static void RenderAll(Engine& engine, const std::function<void(Camera&)>& draw);

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Camera>& t);

 private:
  float aspect_ = 1;
  bool aspectSet_ = false;
};

}  // namespace eng
