/*
 * Builds the visible area of a light as a triangle fan. Rebuild looks for colliders near the
 * light, then places outline points either on a plain circle or where rays meet walls. AddPoint
 * keeps those points in angular order, and BuildMesh joins neighbours into triangles around the
 * light. While enabled, the component is also registered in the engine's LightList, through which
 * the drawing code finds it.
 */
#include "game/effects/LightCircle.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "engine/base/Log.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/EngineLocal.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Ray.hpp"
#include "game/effects/LightList.hpp"

namespace quarn {

namespace {

constexpr float Deg = std::numbers::pi_v<float> / 180.0f;

// The up vector turned by `degrees` about the view axis (counter-clockwise).
eng::Vec2 Turned(eng::Vec2 v, float degrees) {
  const float c = std::cos(degrees * Deg), s = std::sin(degrees * Deg);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Same(float a, float b) {
  return std::fabs(a - b) < 1e-3f;
}

// "#FFD696" is read as one hexadecimal number and split by shifts into 255, 214 and 150. A string
// of another length, or without the leading #, gives the fallback.
eng::Rgba ParseTint(const std::string& s, eng::Rgba fallback) {
  if (s.size() != 7 || s[0] != '#') return fallback;
  unsigned v = 0;
  std::istringstream in(s.substr(1));
  if (!(in >> std::hex >> v)) return fallback;
  return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
}

}  // namespace

void LightCircle::OnCreate() {
  updateFrame_ = UpdateRate > 0 ? Owner().GetEngine().SharedRandom().Range(0, UpdateRate) : 0;
  Color = ParseTint(Tint, Color);
}

void LightCircle::OnEnable() {
  if (LightList* list = eng::EngineLocal<LightList>::Find(Owner().GetEngine())) list->Add(this);
}

void LightCircle::OnDisable() {
  if (LightList* list = eng::EngineLocal<LightList>::Find(Owner().GetEngine())) list->Remove(this);
}

// The names are split at whitespace and resolved on the first call only, so a later change to
// StaticLayers has no effect. Names the engine does not know are skipped.
uint32_t LightCircle::Mask() {
  if (maskResolved_) return mask_;
  maskResolved_ = true;
  std::istringstream names(StaticLayers);
  for (std::string name; names >> name;)
    if (const int layer = Owner().GetEngine().LayerFromName(name); layer >= 0)
      mask_ |= eng::Engine::LayerMask(layer);
  return mask_;
}

void LightCircle::OnLateFrame() {
  const eng::Engine& engine = Owner().GetEngine();
  // The fan drawn in a frame was built at most UpdateRate - 1 frames before it: when no picture is
  // looked at that soon (a headless run between its screenshots), rebuilding it is wasted.
  if (!engine.PictureWantedWithin(uint64_t(std::max(UpdateRate, 1)))) return;
  const uint64_t frame = engine.FrameCount();
  // With an UpdateRate of 10 and a phase of 3, the fan is rebuilt on frames 3, 13, 23 and so on.
  // The vertex test builds a new light's first fan without waiting for its turn.
  if (UpdateRate <= 1 || int(frame % uint64_t(UpdateRate)) == updateFrame_ || vertexCount_ == 0) Rebuild();
}

void LightCircle::AddPoint(eng::Vec2 p) {
  // Points past the buffer are dropped. A full collider buffer needs 8 + 50 * 4 = 208 points,
  // which fits in 300.
  if (pointCount_ >= TotalPoints) return;
  // The negated angle makes ascending order run clockwise: right, below, left, above.
  const float angle = -std::atan2(light_.y - p.y, light_.x - p.x);
  int i = pointCount_++;
  // Kept in angle order around the light, so the fan needs no sort.
  while (i > 0 && angles_[size_t(i - 1)] > angle) {
    angles_[size_t(i)] = angles_[size_t(i - 1)];
    points_[size_t(i)] = points_[size_t(i - 1)];
    --i;
  }
  angles_[size_t(i)] = angle;
  points_[size_t(i)] = p;
}

void LightCircle::CastRay(eng::Vec2 direction) {
  ++raysCasted_;
  const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  // A zero direction, as when a corner coincides with the light, becomes straight up instead of
  // dividing by zero.
  const eng::Vec2 d = len > 0 ? eng::Vec2{direction.x / len, direction.y / len} : eng::Vec2{0, 1};
  eng::RayHit hit;
  eng::Ray ray{{light_.x, light_.y, z_}, {d.x, d.y, 0}};
  const int hits =
      eng::PhysicsWorld::Of(Owner().GetEngine()).Ray3(ray, range_, Mask(), eng::QueryTriggers::Skip, &hit, 1);
  // A ray that hits nothing still gives a point, at full range, so the outline stays closed.
  const float reach = hits > 0 ? hit.distance : range_;
  AddPoint({light_.x + d.x * reach, light_.y + d.y * reach});
}

// The choice depends on where the light lies relative to the box's width and height. For a light
// at (0, 0) and a box from (2, 1) to (3, 2), the corners are top left (2, 2) and bottom right (3,
// 1). When the light is level with a side, the two ends of that facing side are used.
void LightCircle::SilhouetteCorners(eng::Vec2 l, eng::Vec2 mn, eng::Vec2 mx, eng::Vec2& first,
                                    eng::Vec2& second) {
  const eng::Vec2 tl{mn.x, mx.y}, tr{mx.x, mx.y}, bl{mn.x, mn.y}, br{mx.x, mn.y};
  if (mn.x > l.x) {  // the box is right of the light
    if (mn.y > l.y)
      first = tl, second = br;
    else if (l.y > mx.y)
      first = tr, second = bl;
    else
      first = tl, second = bl;
  } else if (mx.x < l.x) {  // left of it
    if (mn.y > l.y)
      first = tr, second = bl;
    else if (mx.y < l.y)
      first = tl, second = br;
    else
      first = tr, second = br;
  } else if (mn.y > l.y) {  // the light within the box's width, the box above
    first = br, second = bl;
  } else {
    // This case covers a box below the light and also a light inside the box.
    first = tl, second = tr;
  }
}

// Drops the middle one of three successive points that share an x or a y, since it adds nothing to
// a straight wall: of (2, 0), (2, 1) and (2, 3) the second goes. After a removal the index stays
// put, so the newly formed triple is tested too.
void LightCircle::RemoveAligned() {
  int i = 2;
  while (i < pointCount_) {
    const eng::Vec2 a = points_[size_t(i - 2)], b = points_[size_t(i - 1)], c = points_[size_t(i)];
    if ((Same(a.x, b.x) && Same(b.x, c.x)) || (Same(a.y, b.y) && Same(b.y, c.y))) {
      for (int k = i - 1; k + 1 < pointCount_; ++k) {
        points_[size_t(k)] = points_[size_t(k + 1)];
        angles_[size_t(k)] = angles_[size_t(k + 1)];
      }
      --pointCount_;
    } else {
      ++i;
    }
  }
}

void LightCircle::BuildMesh() {
  vertexCount_ = pointCount_ + 1;
  vertices_[0] = {0, 0};
  for (int k = 0; k < pointCount_; ++k)
    vertices_[size_t(k + 1)] = {points_[size_t(k)].x - light_.x, points_[size_t(k)].y - light_.y};
  indices_.fill(0);
  indexCount_ = 0;
  const int n = pointCount_;
  auto triangle = [this](int a, int b, int c) {
    if (indexCount_ + 3 > TotalTriangles) return;
    indices_[size_t(indexCount_++)] = uint16_t(a);
    indices_[size_t(indexCount_++)] = uint16_t(b);
    indices_[size_t(indexCount_++)] = uint16_t(c);
  };
  // Point k is vertex k + 1, so this loop makes n - 1 triangles and the last call closes the fan
  // from point n back to point 1. At 300 points that is 900 indices, exactly the buffer's size.
  for (int k = 1; k < n; ++k) triangle(0, k, k + 1);
  if (n >= 2) triangle(0, n, 1);
}

void LightCircle::Rebuild() {
  range_ = maxRange;
  pointCount_ = 0;
  raysCasted_ = 0;
  const eng::Vec3 p = Owner().GetTransform().Position();
  light_ = {p.x, p.y};
  z_ = p.z;
  int casters = 0;
  // Mask() must run before mask_ is passed to the query below, because it fills that field on
  // first use.
  if (Mask() != 0) {
    // Colliders that reach only into the outer 0.75 of the range are not gathered and get no
    // corner rays, though a ray cast for another reason can still stop at them.
    casters = eng::PhysicsWorld::Of(Owner().GetEngine())
                  .OverlapSphere(p, std::max(0.0f, range_ - 0.75f), mask_, colliders_.data(), MaxColliders,
                                 eng::QueryTriggers::Skip);
    if (casters >= MaxColliders) eng::Log::Warning("Light overlap query filled the collider buffer", this);
  }
  if (casters == 0) {
    for (int i = 0; i < 16; ++i) {
      // The sixteenth point lies at 342.1875 degrees, and the closing triangle spans the remaining
      // 17.8.
      const eng::Vec2 d = Turned({0, 1}, float(i) * 22.8125f);
      AddPoint({light_.x + d.x * range_, light_.y + d.y * range_});
    }
  } else {
    for (int i = 0; i < 8; ++i) CastRay(Turned({0, 1}, float(i) * 45.625f));
    for (int c = 0; c < casters; ++c) {
      const eng::Aabb b = colliders_[size_t(c)]->WorldBounds();
      eng::Vec2 first, second;
      SilhouetteCorners(light_, {b.min.x, b.min.y}, {b.max.x, b.max.y}, first, second);
      for (const eng::Vec2 corner : {first, second}) {
        const eng::Vec2 to{corner.x - light_.x, corner.y - light_.y};
        // One ray passes just beside the corner and the other just inside it, so the outline jumps
        // from the box to whatever lies behind, which gives the hard shadow edge. Each collider
        // costs four rays: three colliders make 8 + 12 = 20.
        CastRay(Turned(to, CornerAngle));
        CastRay(Turned(to, -CornerAngle));
      }
    }
    RemoveAligned();
  }
  BuildMesh();
  if (DebugLog) {
    eng::Log::Info("Colliders " + std::to_string(casters), this);
    eng::Log::Info("rays " + std::to_string(raysCasted_), this);
  }
}

void LightCircle::Describe(eng::TypeBuilder<LightCircle>& t) {
  t.Name("LightCircle").Base<eng::Component>();
  t.Field("StaticLayers", &LightCircle::StaticLayers)
      .Field("maxRange", &LightCircle::maxRange)
      .Field("CornerAngle", &LightCircle::CornerAngle)
      .Field("UpdateRate", &LightCircle::UpdateRate)
      .Field("DebugLog", &LightCircle::DebugLog)
      .Field("Tint", &LightCircle::Tint)
      .Field("Intensity", &LightCircle::Intensity);
}

}  // namespace quarn
