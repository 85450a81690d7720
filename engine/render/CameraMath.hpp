#pragma once
#include "engine/base/Bounds.hpp"
#include "engine/base/Mat4.hpp"
#include "engine/base/Quat.hpp"
#include "engine/base/Rect.hpp"
#include "engine/base/Vec.hpp"

namespace eng {

// The geometry of an orthographic camera, with no scene attached: the camera looks along its local +z,
// sees orthographicSize world units above and below its centre and size x aspect to either side, between
// the near and far planes. Viewport coordinates run 0..1 across the view; screen coordinates are pixels of
// the pixel rect with the origin at the bottom-left and y up. A depth (z) in viewport or screen points is
// the distance in front of the camera along its forward axis, in world units.
class CameraMath {
 public:
  struct Ray {
    Vec3 Origin;
    Vec3 Direction;  // unit length
    Vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
  };

  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
  Vec3 Position() const { return position_; }
  void SetPosition(Vec3 p) { position_ = p; }
  Quat Rotation() const { return rotation_; }
  void SetRotation(Quat r) { rotation_ = r; }
  float NearClip() const { return near_; }
  float FarClip() const { return far_; }
  void SetClipPlanes(float nearClip, float farClip) {
    near_ = nearClip;
    far_ = farClip;
  }
  Rect PixelRect() const { return pixelRect_; }
  void SetPixelRect(Rect r) { pixelRect_ = r; }

  // Width over height: the pixel rect's unless set explicitly. A rect with no area (a minimised window)
  // gives 1 rather than a division by zero that would poison everything framed from it.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0.0f; }
  float HalfWidth() const { return orthographicSize_ * Aspect(); }

  Vec3 Forward() const { return rotation_ * Vec3::Forward(); }
  Vec3 Up() const { return rotation_ * Vec3::Up(); }
  Vec3 Right() const { return rotation_ * Vec3::Right(); }

  Vec3 WorldToViewport(Vec3 world) const;
  Vec3 ViewportToWorld(Vec3 viewport) const;
  Vec3 ViewportToScreen(Vec3 viewport) const;
  Vec3 ScreenToViewport(Vec3 screen) const;
  Vec3 WorldToScreen(Vec3 world) const { return ViewportToScreen(WorldToViewport(world)); }
  Vec3 ScreenToWorld(Vec3 screen) const { return ViewportToWorld(ScreenToViewport(screen)); }
  // The ray through a pixel: it starts on the near plane and runs along the camera's forward axis.
  Ray ScreenPointToRay(Vec2 screen) const;
  Ray ViewportPointToRay(Vec2 viewport) const;

  // World-space box around everything the camera can see, near plane to far plane.
  Bounds ViewBounds() const;
  // Whether any part of the box can be in view. Exact for an unrotated camera, conservative otherwise.
  bool IsVisible(const Bounds& bounds) const;

  // Camera space in the GL convention (looking down -z), and the matching projection to clip space.
  Mat4 WorldToCameraMatrix() const;
  Mat4 ProjectionMatrix() const;

 private:
  Vec3 ToLocal(Vec3 world) const { return rotation_.Inverse() * (world - position_); }
  Vec3 ToWorld(Vec3 local) const { return position_ + rotation_ * local; }

  float orthographicSize_ = 5.0f;
  float aspect_ = 0.0f;  // 0: follow the pixel rect
  Vec3 position_{0, 0, -10};
  Quat rotation_;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Rect pixelRect_{0, 0, 540, 960};
};

}  // namespace eng
