#pragma once
#include <span>

#include "engine/base/Vec.hpp"

namespace eng {

// Signed distances in art units (negative inside), and the coverage a distance gives a pixel. Every
// shape of the art kit is one of these; coverage comes from the distance alone, so edges are
// anti-aliased analytically without supersampling.
class Sdf {
 public:
  static float Circle(Vec2 p, Vec2 centre, float radius);
  // A close approximation: exact on the axes, within a few per cent elsewhere for moderate ratios.
  static float Ellipse(Vec2 p, Vec2 centre, Vec2 radii);
  // A box of half-size `half` with corners rounded by `radius` (clamped to the smaller half-size).
  static float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius);
  static float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius);
  static float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c);
  // Any simple polygon, either winding; fewer than three points is empty (a large distance).
  static float Polygon(Vec2 p, std::span<const Vec2> points);
  // A band of the given width along the circle arc from angle `from` to `to` (radians, counter-
  // clockwise), with round ends.
  static float Arc(Vec2 p, Vec2 centre, float radius, float from, float to, float width);
  // A band of the given width along a quadratic (3 points) or cubic (4 points) Bezier curve.
  static float Bezier(Vec2 p, std::span<const Vec2> control, float width);
  static float Segment(Vec2 p, Vec2 a, Vec2 b);

  // The share of a pixel of width `pixel` (in the same units) inside the shape: 1 deep inside, 0 outside
  // and 0.5 on the edge, falling linearly across one pixel.
  static float Coverage(float distance, float pixel);

  static constexpr float kEmpty = 1e9f;
};

}  // namespace eng
