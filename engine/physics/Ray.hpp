#pragma once
#include "engine/base/Vec.hpp"

namespace eng {

class Collider;

struct Ray {
  Vec3 origin{};
  Vec3 direction{0, 0, 1};
  Vec3 At(float distance) const { return origin + direction * distance; }
};

// Every query says whether trigger colliders count: GUI picks hit them (a view's collider exists only to
// be touched), while shadow rays and the light's overlap skip them (only solid tiles block light).
enum class QueryTriggers { Hit, Skip };

struct RayHit {
  Collider* collider = nullptr;
  float distance = 0;  // along the normalised direction
  Vec3 point{};
};

}  // namespace eng
