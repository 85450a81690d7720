#pragma once
#include <algorithm>
#include <cmath>

#include "engine/base/Quat.hpp"
#include "engine/base/Vec.hpp"

namespace eng {

// An axis-aligned box in world space. Overlap is strict: boxes that only touch (neighbouring tiles of
// a grid) do not overlap.
struct Aabb {
  Vec3 min{};
  Vec3 max{};

  static Aabb FromCenterSize(Vec3 center, Vec3 size) {
    Vec3 half = size * 0.5f;
    return {center - half, center + half};
  }
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
  Vec3 Extents() const { return (max - min) * 0.5f; }

  bool Overlaps(const Aabb& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y && min.z < o.max.z &&
           o.min.z < max.z;
  }
  bool OverlapsXY(const Aabb& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  bool ContainsXY(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Vec3 ClosestPoint(Vec3 p) const {
    return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y), std::clamp(p.z, min.z, max.z)};
  }

  // The world box around a local box (centre, size) placed by position, rotation and scale; a rotated
  // box gets the axis-aligned box around its corners.
  static Aabb Around(Vec3 position, Quat rotation, Vec3 scale, Vec3 center, Vec3 size) {
    Vec3 half = Vec3::Scale(size, scale) * 0.5f;
    if (rotation == Quat::Identity()) {  // tiles are never rotated: skip the corner work
      Vec3 c = position + Vec3::Scale(scale, center);
      Vec3 h{std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
      return {c - h, c + h};
    }
    Vec3 c = position + rotation * Vec3::Scale(scale, center);
    Vec3 ax = rotation * Vec3{1, 0, 0}, ay = rotation * Vec3{0, 1, 0}, az = rotation * Vec3{0, 0, 1};
    Vec3 h{std::fabs(ax.x * half.x) + std::fabs(ay.x * half.y) + std::fabs(az.x * half.z),
           std::fabs(ax.y * half.x) + std::fabs(ay.y * half.y) + std::fabs(az.y * half.z),
           std::fabs(ax.z * half.x) + std::fabs(ay.z * half.y) + std::fabs(az.z * half.z)};
    return {c - h, c + h};
  }
};

}  // namespace eng
