#pragma once
#include "engine/base/Vec.hpp"

namespace eng {

// Axis-aligned 2D rectangle from its minimum corner (bottom-left, y up) and size.
struct Rect {
  float X = 0, Y = 0, Width = 0, Height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : X(x), Y(y), Width(width), Height(height) {}
  static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }
  constexpr bool operator==(const Rect&) const = default;

  constexpr float XMin() const { return X; }
  constexpr float YMin() const { return Y; }
  constexpr float XMax() const { return X + Width; }
  constexpr float YMax() const { return Y + Height; }
  constexpr Vec2 Min() const { return {X, Y}; }
  constexpr Vec2 Max() const { return {X + Width, Y + Height}; }
  constexpr Vec2 Position() const { return {X, Y}; }
  constexpr Vec2 Size() const { return {Width, Height}; }
  constexpr Vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }

  // Minimum edges inside, maximum edges outside, so rects that tile a plane claim each point once.
  constexpr bool Contains(Vec2 p) const { return p.x >= X && p.x < XMax() && p.y >= Y && p.y < YMax(); }
  // Open overlap: rects that only share an edge do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return o.XMax() > X && o.X < XMax() && o.YMax() > Y && o.Y < YMax();
  }
  // (0, 0) is the minimum corner and (1, 1) the maximum.
  constexpr Vec2 NormalizedToPoint(Vec2 n) const { return {X + Width * n.x, Y + Height * n.y}; }
  constexpr Vec2 PointToNormalized(Vec2 p) const {
    return {Width != 0 ? (p.x - X) / Width : 0.0f, Height != 0 ? (p.y - Y) / Height : 0.0f};
  }
};

}  // namespace eng
