#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Vec.hpp"
#include "engine/object/Component.hpp"
#include "engine/render/Rgba.hpp"

namespace eng {
class Collider;
}

namespace quarn {

// A light: a fan around it that reaches up to `maxRange` and is cut off by the solid tiles of its
// shadow layers, so walls cast hard shadows. The fan is rebuilt on one frame in `UpdateRate`,
// staggered by a random phase, into buffers that never grow.
class LightCircle : public eng::ComponentOf<LightCircle> {
 public:
  static constexpr int MaxColliders = 50;
  static constexpr int TotalPoints = 300;
  static constexpr int TotalTriangles = 900;  // indices

  std::string StaticLayers = "Cube";  // layer names whose colliders cast shadows; empty: none
  float maxRange = 6;
  float CornerAngle = 0.1f;  // degrees beside each shadow corner
  int UpdateRate = 10;
  bool DebugLog = false;
  std::string Tint = "#FFD696";  // the light's colour
  eng::Rgba Color{255, 214, 150, 255};
  float Intensity = 1;

  // --- the fan, relative to the light: vertex 0 is the light itself ---
  int VertexCount() const { return vertexCount_; }
  eng::Vec2 Vertex(int i) const { return vertices_[size_t(i)]; }
  int IndexCount() const { return indexCount_; }
  uint16_t Index(int i) const { return indices_[size_t(i)]; }
  int RaysCast() const { return raysCasted_; }
  float Range() const { return range_; }

  // Rebuilds the fan now, from the light's current position.
  void Rebuild();
  // The two corners of a box that bound it as seen from a light (the silhouette).
  static void SilhouetteCorners(eng::Vec2 light, eng::Vec2 min, eng::Vec2 max, eng::Vec2& first,
                                eng::Vec2& second);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;
  static void Describe(eng::TypeBuilder<LightCircle>& t);

 private:
  void AddPoint(eng::Vec2 p);
  void CastRay(eng::Vec2 direction);
  void RemoveAligned();
  void BuildMesh();
  uint32_t Mask();

  float range_ = 6;
  int raysCasted_ = 0;
  int updateFrame_ = 0;
  uint32_t mask_ = 0;
  bool maskResolved_ = false;
  eng::Vec2 light_{};
  float z_ = 0;
  std::array<eng::Collider*, MaxColliders> colliders_{};
  std::array<eng::Vec2, TotalPoints> points_{};
  std::array<float, TotalPoints> angles_{};
  int pointCount_ = 0;
  std::array<eng::Vec2, TotalPoints + 1> vertices_{};
  std::array<uint16_t, TotalTriangles> indices_{};
  int vertexCount_ = 0;
  int indexCount_ = 0;
};

}  // namespace quarn
