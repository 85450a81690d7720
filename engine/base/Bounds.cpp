/*
 * Finds where a ray enters a box by narrowing one shared range of t across the three axes in turn,
 * giving up once the range is empty.
 */
#include "engine/base/Bounds.hpp"

#include <algorithm>
#include <limits>

namespace eng {
namespace {
// Narrows [tMin, tMax] by one axis' slab; false when the ray misses it.
bool ClipSlab(float origin, float dir, float lo, float hi, float& tMin, float& tMax) {
  // A ray parallel to the slab never crosses its faces, and dividing could give 0/0, so only the
  // origin's position decides.
  if (dir == 0.0f) return origin >= lo && origin <= hi;
  float t1 = (lo - origin) / dir, t2 = (hi - origin) / dir;
  if (t1 > t2) std::swap(t1, t2);
  tMin = std::max(tMin, t1);
  tMax = std::min(tMax, t2);
  return tMin <= tMax;
}
}  // namespace

bool Bounds::IntersectRay(Vec3 origin, Vec3 direction, float& distance) const {
  Vec3 lo = Min(), hi = Max();
  // Starting at 0 drops hits behind the origin.
  float tMin = 0.0f, tMax = std::numeric_limits<float>::infinity();
  if (!ClipSlab(origin.x, direction.x, lo.x, hi.x, tMin, tMax)) return false;
  if (!ClipSlab(origin.y, direction.y, lo.y, hi.y, tMin, tMax)) return false;
  if (!ClipSlab(origin.z, direction.z, lo.z, hi.z, tMin, tMax)) return false;
  distance = tMin;
  return true;
}

}  // namespace eng
