/*
 * Checks 3D boxes built from a centre and a full size, and 2D rectangles built from a corner and a
 * size. The two treat edges differently: a box includes its faces and counts touching as a hit,
 * while a rectangle leaves out its far edge and does not overlap a neighbour that only shares one.
 */
#include <gtest/gtest.h>

#include "engine/base/Bounds.hpp"
#include "engine/base/Rect.hpp"

namespace eng {
namespace {

TEST(Bounds, ContainsAndIntersectsCountFacesAsInside) {
  Bounds b({1, 2, 0}, {2, 4, 2});  // x 0..2, y 0..4, z -1..1
  EXPECT_EQ(b.Min(), (Vec3{0, 0, -1}));
  EXPECT_EQ(b.Max(), (Vec3{2, 4, 1}));
  struct Case {
    Vec3 p;
    bool inside;
  } points[] = {{{1, 2, 0}, true},
                {{0, 0, -1}, true},
                {{2, 4, 1}, true},
                {{2.001f, 2, 0}, false},
                {{1, 2, -1.5f}, false}};
  for (const Case& c : points) EXPECT_EQ(b.Contains(c.p), c.inside);

  struct BoxCase {
    Bounds other;
    bool hits;
  } boxes[] = {
      {Bounds({3, 2, 0}, {2, 2, 2}), true},           // touching at x = 2
      {Bounds({3.1f, 2, 0}, {2, 2, 2}), false},       // a gap
      {Bounds({1, 2, 0}, {0.5f, 0.5f, 0.5f}), true},  // inside
      {Bounds({1, 2, 5}, {2, 4, 2}), false},          // apart in depth only
      {Bounds({1, 2, 0}, {10, 10, 10}), true},        // around it
  };
  for (const BoxCase& c : boxes) {
    EXPECT_EQ(b.Intersects(c.other), c.hits);
    // Swapping the two boxes must not change the answer.
    EXPECT_EQ(c.other.Intersects(b), c.hits);
  }
}

TEST(Bounds, GrowingAndRays) {
  Bounds b({0, 0, 0}, {0, 0, 0});
  b.Encapsulate(Vec3{2, -1, 0});
  // The point has stretched the box to x 0..2 and y -1..0; this one spans x -2..0 with y and z
  // -1..1, so the union measures 4 by 2 by 2.
  b.Encapsulate(Bounds({-1, 0, 0}, {2, 2, 2}));
  EXPECT_EQ(b.Min(), (Vec3{-2, -1, -1}));
  EXPECT_EQ(b.Max(), (Vec3{2, 1, 1}));
  b.Encapsulate(Vec3{0, 0, 0});  // already inside: no change
  EXPECT_EQ(b.Size(), (Vec3{4, 2, 2}));
  // The amount is added to the whole size, half on each side: 4 becomes 5 and the centre stays
  // put.
  b.Expand(1);
  EXPECT_EQ(b.Size(), (Vec3{5, 3, 3}));
  EXPECT_EQ(b.Center, (Vec3{0, 0, 0}));
  EXPECT_EQ(Bounds::FromMinMax({1, 1, 1}, {3, 5, 1}), Bounds({2, 3, 1}, {2, 4, 0}));
  // The nearest face is x = 1, three away, and the result stays squared.
  EXPECT_FLOAT_EQ(Bounds({0, 0, 0}, {2, 2, 2}).SqrDistance({4, 0, 0}), 9.0f);

  Bounds box({0, 0, 10}, {2, 2, 2});
  float d = -1;
  EXPECT_TRUE(box.IntersectRay({0, 0, 0}, {0, 0, 1}, d));
  EXPECT_FLOAT_EQ(d, 9);
  EXPECT_FALSE(box.IntersectRay({0, 0, 0}, {0, 0, -1}, d));  // behind
  EXPECT_FALSE(box.IntersectRay({2, 0, 0}, {0, 0, 1}, d));   // parallel, beside it
  EXPECT_TRUE(box.IntersectRay({0.5f, 0, 10}, {1, 0, 0}, d));
  EXPECT_FLOAT_EQ(d, 0);  // starts inside
}

TEST(Rect, EdgesCornersAndOverlap) {
  Rect r(10, 20, 100, 50);
  EXPECT_EQ(r.Max(), (Vec2{110, 70}));
  EXPECT_EQ(r.Center(), (Vec2{60, 45}));
  EXPECT_EQ(Rect::MinMax(10, 20, 110, 70), r);
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_FALSE(r.Contains({110, 45}));  // the far edge belongs to the neighbour
  EXPECT_FALSE(r.Contains({9.9f, 45}));
  EXPECT_TRUE(r.Overlaps(Rect(100, 60, 50, 50)));
  EXPECT_FALSE(r.Overlaps(Rect(110, 20, 5, 5)));  // shares an edge only
  EXPECT_EQ(r.NormalizedToPoint({0.5f, 1}), (Vec2{60, 70}));
  // (35 - 10) / 100 = 0.25 and (30 - 20) / 50 = 0.2.
  EXPECT_EQ(r.PointToNormalized({35, 30}), (Vec2{0.25f, 0.2f}));
  // An empty rectangle gives 0 instead of dividing by its zero size.
  EXPECT_EQ(Rect(0, 0, 0, 0).PointToNormalized({3, 3}), (Vec2{0, 0}));
}

}  // namespace
}  // namespace eng
