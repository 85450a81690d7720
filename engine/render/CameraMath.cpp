/*
 * Converts points between world, viewport and screen space for an orthographic camera, and tests
 * boxes against what it sees. World points pass through a camera-local frame, where the view is an
 * axis-aligned box of half width, half height and the two clip distances; the visibility test and
 * the projection matrix use that same box.
 */
#include "engine/render/CameraMath.hpp"

#include <algorithm>

namespace eng {

float CameraMath::Aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  if (pixelRect_.Width <= 0.0f || pixelRect_.Height <= 0.0f) return 1.0f;
  return pixelRect_.Width / pixelRect_.Height;
}

// With size 5 and aspect 2 the view is 20 wide, so a local x of 5 gives 0.5 + 5 / 20 = 0.75.
Vec3 CameraMath::WorldToViewport(Vec3 world) const {
  Vec3 local = ToLocal(world);
  return {0.5f + local.x / (2.0f * HalfWidth()), 0.5f + local.y / (2.0f * orthographicSize_), local.z};
}

Vec3 CameraMath::ViewportToWorld(Vec3 viewport) const {
  Vec3 local{(viewport.x - 0.5f) * 2.0f * HalfWidth(), (viewport.y - 0.5f) * 2.0f * orthographicSize_,
             viewport.z};
  return ToWorld(local);
}

Vec3 CameraMath::ViewportToScreen(Vec3 viewport) const {
  return {pixelRect_.X + viewport.x * pixelRect_.Width, pixelRect_.Y + viewport.y * pixelRect_.Height,
          viewport.z};
}

Vec3 CameraMath::ScreenToViewport(Vec3 screen) const {
  Vec2 n = pixelRect_.PointToNormalized(screen.XY());
  return {n.x, n.y, screen.z};
}

CameraMath::Ray CameraMath::ScreenPointToRay(Vec2 screen) const {
  return ViewportPointToRay(pixelRect_.PointToNormalized(screen));
}

CameraMath::Ray CameraMath::ViewportPointToRay(Vec2 viewport) const {
  return {ViewportToWorld({viewport.x, viewport.y, near_}), Forward().Normalized()};
}

Bounds CameraMath::ViewBounds() const {
  float hw = HalfWidth(), hh = orthographicSize_;
  if (rotation_ == Quat::Identity())
    return Bounds::FromMinMax(position_ + Vec3{-hw, -hh, near_}, position_ + Vec3{hw, hh, far_});
  Bounds b(ToWorld({-hw, -hh, near_}), Vec3::Zero());
  // Corner 0 seeded the box; the three bits of i choose the side on x, y and z for the other
  // seven.
  for (int i = 1; i < 8; ++i) {
    b.Encapsulate(ToWorld({(i & 1) ? hw : -hw, (i & 2) ? hh : -hh, (i & 4) ? far_ : near_}));
  }
  return b;
}

bool CameraMath::IsVisible(const Bounds& bounds) const {
  // The usual unrotated camera: the view is itself an axis-aligned box.
  if (rotation_ == Quat::Identity()) return bounds.Intersects(ViewBounds());
  // Boxes the eight corners again in camera space. That box can be larger than the turned
  // original, so the test may err only towards visible.
  Vec3 lo = bounds.Min(), hi = bounds.Max();
  Bounds local(ToLocal(lo), Vec3::Zero());
  for (int i = 1; i < 8; ++i) {
    local.Encapsulate(ToLocal({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
  }
  float hw = HalfWidth(), hh = orthographicSize_;
  return local.Intersects(Bounds::FromMinMax({-hw, -hh, near_}, {hw, hh, far_}));
}

Mat4 CameraMath::WorldToCameraMatrix() const {
  // The flip stands on the left so it applies after the move into local space: a point 10 ahead
  // ends at z = -10.
  return Mat4::Scale({1, 1, -1}) * Mat4::TRS(position_, rotation_, Vec3::One()).Inverse();
}

Mat4 CameraMath::ProjectionMatrix() const {
  float hw = HalfWidth(), hh = orthographicSize_;
  return Mat4::Ortho(-hw, hw, -hh, hh, near_, far_);
}

}  // namespace eng
