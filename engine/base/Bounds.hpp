#pragma once
#include "engine/base/Vec.hpp"

namespace eng {

// Axis-aligned box as centre and half-size. Faces count as inside for Contains and Intersects.
struct Bounds {
  Vec3 Center;
  Vec3 Extents;

  constexpr Bounds() = default;
  constexpr Bounds(Vec3 center, Vec3 size) : Center(center), Extents(size * 0.5f) {}
  static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) { return Bounds((min + max) * 0.5f, max - min); }
  constexpr bool operator==(const Bounds&) const = default;

  constexpr Vec3 Size() const { return Extents * 2.0f; }
  constexpr Vec3 Min() const { return Center - Extents; }
  constexpr Vec3 Max() const { return Center + Extents; }
  constexpr void SetMinMax(Vec3 min, Vec3 max) { *this = FromMinMax(min, max); }

  constexpr bool Contains(Vec3 p) const {
    Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr bool Intersects(const Bounds& o) const {
    Vec3 lo = Min(), hi = Max(), olo = o.Min(), ohi = o.Max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
  }
  // Grows to hold the point (or box); an existing box is never shrunk.
  constexpr void Encapsulate(Vec3 p) { SetMinMax(Vec3::Min(Min(), p), Vec3::Max(Max(), p)); }
  constexpr void Encapsulate(const Bounds& o) {
    SetMinMax(Vec3::Min(Min(), o.Min()), Vec3::Max(Max(), o.Max()));
  }
  // Grows the size (not the extents) by amount on every axis.
  constexpr void Expand(float amount) { Extents += Vec3{amount, amount, amount} * 0.5f; }
  constexpr void Expand(Vec3 amount) { Extents += amount * 0.5f; }
  constexpr Vec3 ClosestPoint(Vec3 p) const { return Vec3::Min(Vec3::Max(p, Min()), Max()); }
  constexpr float SqrDistance(Vec3 p) const { return (ClosestPoint(p) - p).SqrLength(); }
  // Slab test along origin + t * direction, t >= 0; distance is the entry t (0 when starting inside).
  bool IntersectRay(Vec3 origin, Vec3 direction, float& distance) const;
};

}  // namespace eng
