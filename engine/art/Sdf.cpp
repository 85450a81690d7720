/*
 * Computes how far a point lies from the edge of each shape, negative inside, and turns that
 * distance into pixel coverage. Bands and capsules are distances to a bare line or curve with half
 * the width or the radius subtracted, which also rounds their ends. Triangle goes through Polygon,
 * and Bezier through Segment.
 */
#include "engine/art/Sdf.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
Vec2 Abs(Vec2 v) {
  return {std::abs(v.x), std::abs(v.y)};
}
}  // namespace

float Sdf::Circle(Vec2 p, Vec2 centre, float radius) {
  return (p - centre).Length() - radius;
}

// Scales the implicit ellipse value by its gradient. With radii 2 and 1 and a point 3 to the
// right, k0 is 1.5 and k1 0.75, giving 1.5 * 0.5 / 0.75 = 1.
float Sdf::Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
  const Vec2 q = p - centre;
  const float rx = std::max(radii.x, 1e-6f), ry = std::max(radii.y, 1e-6f);
  const float k0 = Vec2{q.x / rx, q.y / ry}.Length();
  const float k1 = Vec2{q.x / (rx * rx), q.y / (ry * ry)}.Length();
  // At the centre the gradient vanishes; the nearest edge is the smaller radius away.
  if (k1 < 1e-9f) return -std::min(rx, ry);
  return k0 * (k0 - 1.0f) / k1;
}

float Sdf::RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  // Folds the point into one quadrant and shrinks the box by the radius, which the last line takes
  // off again.
  const Vec2 q = Abs(p - centre) - half + Vec2{r, r};
  const Vec2 outside = Vec2::Max(q, {0, 0});
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Sdf::Segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float len = Vec2::Dot(ba, ba);
  // Clamping keeps the nearest point between the ends; when a and b coincide, it is a.
  const float h = len > 0 ? std::clamp(Vec2::Dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).Length();
}

float Sdf::Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  return Segment(p, a, b) - radius;
}

float Sdf::Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const Vec2 points[3] = {a, b, c};
  return Polygon(p, points);
}

float Sdf::Polygon(Vec2 p, std::span<const Vec2> v) {
  const size_t n = v.size();
  if (n < 3) return kEmpty;
  float d = Vec2::Dot(p - v[0], p - v[0]);
  float s = 1.0f;
  // j trails i by one, so the first edge is the closing one. Distances stay squared until the
  // return.
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const float len = Vec2::Dot(e, e);
    const Vec2 b = w - e * (len > 0 ? std::clamp(Vec2::Dot(w, e) / len, 0.0f, 1.0f) : 0.0f);
    d = std::min(d, Vec2::Dot(b, b));
    // Crossing count along +x decides inside for either winding.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Sdf::Arc(Vec2 p, Vec2 centre, float radius, float from, float to, float width) {
  const Vec2 q = p - centre;
  constexpr float tau = 2.0f * std::numbers::pi_v<float>;
  float span = to - from;
  // From 350 to 10 degrees the span is -340, and one added turn makes it 20.
  if (span < 0) span += tau * std::ceil(-span / tau);
  if (span >= tau) return std::abs(q.Length() - radius) - width * 0.5f;
  float a = std::atan2(q.y, q.x) - from;
  // Wraps the angle, measured from the start of the arc, into one turn so that a single comparison
  // tells whether it is within the span.
  a -= tau * std::floor(a / tau);
  if (a <= span) return std::abs(q.Length() - radius) - width * 0.5f;
  const Vec2 e0{radius * std::cos(from), radius * std::sin(from)};
  const Vec2 e1{radius * std::cos(from + span), radius * std::sin(from + span)};
  return std::min((q - e0).Length(), (q - e1).Length()) - width * 0.5f;
}

float Sdf::Bezier(Vec2 p, std::span<const Vec2> c, float width) {
  if (c.size() < 2) return kEmpty;
  if (c.size() == 2) return Segment(p, c[0], c[1]) - width * 0.5f;
  // A fine polyline: the error at this step count is far below a pixel for sprite-sized curves.
  constexpr int steps = 24;
  auto at = [&](float t) {
    const float u = 1.0f - t;
    if (c.size() == 3) return c[0] * (u * u) + c[1] * (2 * u * t) + c[2] * (t * t);
    return c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) + c[3] * (t * t * t);
  };
  float d = kEmpty;
  Vec2 prev = c[0];
  for (int i = 1; i <= steps; ++i) {
    const Vec2 next = at(float(i) / steps);
    d = std::min(d, Segment(p, prev, next));
    prev = next;
  }
  return d - width * 0.5f;
}

// A quarter pixel outside the edge gives 0.25, half a pixel inside gives 1.
float Sdf::Coverage(float distance, float pixel) {
  return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
}

}  // namespace eng
