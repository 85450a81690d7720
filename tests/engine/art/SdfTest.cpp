/*
 * Checks the shape distance functions, the conversion of a distance to pixel coverage, and the
 * value noise, all as pure functions on hand-computed points. Distances are negative inside a
 * shape, zero on its edge and positive outside, and the coverage step relies on that sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/art/Sdf.hpp"
#include "engine/art/ValueNoise.hpp"

namespace eng {
namespace {

// One pixel in shape units, at 64 pixels per unit.
constexpr float Px = 1.0f / 64;

TEST(Sdf, DistancesAtKnownPoints) {
  const std::vector<Vec2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const std::vector<Vec2> clockwise{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  // The middle point only pulls the curve: halfway along, y is 0.25 * 0 + 0.5 * 2 + 0.25 * 0 = 1.
  const Vec2 quad[3] = {{-1, 0}, {0, 2}, {1, 0}};  // passes through (0, 1)
  struct Case {
    const char* what;
    float got, want;
  } cases[] = {
      {"circle centre", Sdf::Circle({0, 0}, {0, 0}, 0.5f), -0.5f},
      {"circle outside", Sdf::Circle({1, 0}, {0, 0}, 0.5f), 0.5f},
      {"ellipse on the long axis", Sdf::Ellipse({0.5f, 0}, {0, 0}, {0.4f, 0.2f}), 0.1f},
      {"ellipse on the short axis", Sdf::Ellipse({0, 0.3f}, {0, 0}, {0.4f, 0.2f}), 0.1f},
      {"box face", Sdf::RoundedBox({0.7f, 0}, {0, 0}, {0.5f, 0.5f}, 0), 0.2f},
      {"box corner", Sdf::RoundedBox({0.8f, 0.9f}, {0, 0}, {0.5f, 0.5f}, 0), 0.5f},
      {"rounded corner", Sdf::RoundedBox({0.5f, 0.5f}, {0, 0}, {0.5f, 0.5f}, 0.1f), std::sqrt(0.02f) - 0.1f},
      {"capsule side", Sdf::Capsule({0, 0.3f}, {-1, 0}, {1, 0}, 0.1f), 0.2f},
      {"capsule end", Sdf::Capsule({1.5f, 0}, {-1, 0}, {1, 0}, 0.1f), 0.4f},
      {"triangle inside", Sdf::Triangle({0, 0.2f}, {-1, 0}, {1, 0}, {0, 1}), -0.2f},
      {"polygon inside", Sdf::Polygon({0, 0}, square), -1},
      {"polygon either winding", Sdf::Polygon({0, 0.5f}, clockwise), -0.5f},
      {"polygon outside", Sdf::Polygon({3, 0}, square), 2},
      {"arc on its band", Sdf::Arc({0, 1}, {0, 0}, 1, 0, 3.1415926f, 0.2f), -0.1f},
      {"arc beyond its end", Sdf::Arc({0, -1}, {0, 0}, 1, 0, 3.1415926f, 0.2f), std::sqrt(2.0f) - 0.1f},
      {"quadratic Bezier mid-curve", Sdf::Bezier({0, 1}, quad, 0.1f), -0.05f},
      {"quadratic Bezier beside", Sdf::Bezier({0, 1.3f}, quad, 0.1f), 0.25f},
  };
  // Arc and curve take a full width, so half of it is subtracted: 0.3 beside the curve with width
  // 0.1 gives 0.25. The capsule takes a radius, so 0.3 away with 0.1 gives 0.2. The tolerance
  // leaves room for approximate solutions.
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 2e-3f) << c.what;
  // Two points enclose no area, so the result must be a distance large enough to draw nothing.
  EXPECT_GE(Sdf::Polygon({0, 0}, std::vector<Vec2>{{0, 0}, {1, 1}}), Sdf::kEmpty);
}

TEST(Sdf, CoverageIsHalfOnTheEdgeAndFallsAcrossOnePixel) {
  EXPECT_FLOAT_EQ(Sdf::Coverage(0, Px), 0.5f);
  EXPECT_FLOAT_EQ(Sdf::Coverage(-Px, Px), 1.0f);
  EXPECT_FLOAT_EQ(Sdf::Coverage(Px, Px), 0.0f);
  // The values here follow 0.5 - distance / pixel, held between 0 and 1, so a quarter pixel
  // outside leaves a quarter covered.
  EXPECT_NEAR(Sdf::Coverage(0.25f * Px, Px), 0.25f, 1e-5f);
  // Along a circle's radius the coverage falls monotonically from full to none within about a pixel.
  float last = 1;
  // Walks outwards in quarter-pixel steps, so several samples fall inside the soft band.
  for (float r = 0.45f; r < 0.55f; r += Px / 4) {
    const float c = Sdf::Coverage(Sdf::Circle({r, 0}, {0, 0}, 0.5f), Px);
    // The small slack absorbs float rounding where neighbouring values are equal.
    EXPECT_LE(c, last + 1e-6f);
    if (r < 0.5f - Px) {
      EXPECT_EQ(c, 1.0f);
    }
    if (r > 0.5f + Px) {
      EXPECT_EQ(c, 0.0f);
    }
    last = c;
  }
}

TEST(ValueNoise, IsSeededSmoothAndBounded) {
  const ValueNoise a(7), b(7), c(8);
  float minV = 1, maxV = 0;
  int differs = 0;
  for (int i = 0; i < 200; ++i) {
    // Fractional steps put the samples between lattice corners, where the interpolation matters.
    const Vec2 p{i * 0.173f, i * 0.311f};
    EXPECT_EQ(a.Fractal(p, 3), b.Fractal(p, 3));
    // Another seed must give another field: at most 9 of the 200 samples may agree.
    if (a.At(p) != c.At(p)) ++differs;
    minV = std::min(minV, a.At(p));
    maxV = std::max(maxV, a.At(p));
    // Smooth: a tiny step moves the value by a tiny amount.
    EXPECT_NEAR(a.At(p), a.At(p + Vec2{1e-3f, 0}), 0.01f);
  }
  EXPECT_GE(minV, 0.0f);
  EXPECT_LE(maxV, 1.0f);
  // Guards against noise that is in range but nearly flat.
  EXPECT_GT(maxV - minV, 0.5f);
  EXPECT_GT(differs, 190);
  EXPECT_EQ(a.At({3, 4}), a.Lattice(3, 4));  // corners take the lattice value exactly
}

}  // namespace
}  // namespace eng
