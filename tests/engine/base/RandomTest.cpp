/*
 * Checks two seeded generators, Random and SysRandom, for reproducible streams and correct ranges.
 * Random is compared with fixed numbers and with ReferenceXorshift, which has to be stepped once
 * per draw so that both stay in lockstep. SysRandom has no model here, so its tests rest on equal
 * seeds, bounds and spread. For both, an empty range must leave the stream untouched, which the
 * tests show by comparing the next draw with that of a twin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "engine/base/Random.hpp"
#include "engine/base/SysRandom.hpp"

namespace eng {
namespace {

// An independent model of the generator in 64-bit arithmetic masked to 32 bits.
struct ReferenceXorshift {
  uint64_t s[4];
  // Adding i keeps seed 0 from leaving the state all zero: it gives s[1] = 1 and s[2] =
  // 0x6c078967. A negative seed wraps to its 32-bit pattern, so -1 starts from 0xffffffff. The
  // multiplier is below 2^31, so the product fits in 64 bits before it is masked.
  explicit ReferenceXorshift(int32_t seed) {
    s[0] = static_cast<uint64_t>(seed) & 0xffffffffu;
    for (int i = 1; i < 4; ++i) s[i] = (1812433253ull * (s[i - 1] ^ (s[i - 1] >> 30)) + i) & 0xffffffffu;
  }
  // The shift by 11 carries bits past bit 31, so t is masked before t >> 8 could bring them back
  // down. For seed 0 the first call has t = 0 and returns 0x714acb41 ^ 0xe29 = 0x714ac568.
  uint64_t Next() {
    uint64_t t = (s[0] ^ (s[0] << 11)) & 0xffffffffu;
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = (s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8)) & 0xffffffffu;
    return s[3];
  }
};

// Takes the generator by reference, so the draws advance the caller's stream.
std::vector<uint32_t> Draws(Random& r, int n) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Next());
  return out;
}

TEST(Random, SeedingAndFirstDrawsMatchHandDerivedValues) {
  struct Case {
    int32_t seed;
    Random::State state;
    uint32_t first[4];
  };
  const Case cases[] = {
      {0, {{0x0, 0x1, 0x6c078967, 0x714acb41}}, {0x714ac568, 0x714ac348, 0x215630b7, 0x0661e71f}},
      {42, {{0x2a, 0xb93c8a93, 0x71014437, 0xe87acf51}}, {0xe87b8324, 0xb54ee4aa, 0xce152ec8, 0xf02b701c}},
      {-1,
       {{0xffffffff, 0x4fe1da6d, 0xeaf2f89e, 0xc1331af4}},
       {0xc133052a, 0x80409dd3, 0xfd0bb34d, 0xa4b6f2a2}},
  };
  for (const Case& c : cases) {
    Random r;
    r.Seed(c.seed);
    EXPECT_EQ(r.GetState(), c.state) << "seed " << c.seed;
    for (uint32_t expected : c.first) EXPECT_EQ(r.Next(), expected) << "seed " << c.seed;
  }
}

TEST(Random, LongStreamsMatchTheReferenceModel) {
  for (int32_t seed : {1, 12345, INT_MIN, INT_MAX, -77}) {
    Random r(seed);
    ReferenceXorshift ref(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(r.Next(), ref.Next()) << "seed " << seed << " draw " << i;
  }
}

TEST(Random, ValueUsesTheTop23BitsAndIncludesBothEnds) {
  Random r(42);
  EXPECT_NEAR(r.Value(), 0.90813469f, 1e-7f);
  EXPECT_NEAR(r.Float(), 0.70823511f, 1e-7f);

  // s0 = 0 makes t = 0, and s3 ^ (s3 >> 19) of 0xffffe000 is all ones: the largest draw.
  r.SetState({{0, 0, 0, 0xffffe000u}});
  EXPECT_EQ(r.Value(), 1.0f);
  // Value() has advanced the state, so it is set again to repeat the largest draw.
  r.SetState({{0, 0, 0, 0xffffe000u}});
  EXPECT_EQ(r.Range(-2.0f, 3.0f), 3.0f);
  r.SetState({{0, 1, 0, 0}});  // next draw is 0
  EXPECT_EQ(r.Range(-2.0f, 3.0f), -2.0f);
}

TEST(Random, IntRangesFollowTheModuloRuleIncludingNegativeAndFullSpans) {
  struct Case {
    int a, b;
  };
  const Case cases[] = {{0, 1}, {0, 2}, {-5, 3}, {-10, -4}, {7, 1000}, {INT_MIN, INT_MAX}, {INT_MIN, 0}};
  for (const Case& c : cases) {
    Random r(7);
    ReferenceXorshift ref(7);
    // Widened first because INT_MAX - INT_MIN overflows int. For -5..3 the span is 8, so a draw of
    // 10 gives -5 + 10 % 8 = -3, and 3 itself cannot come up.
    const int64_t span = int64_t{c.b} - c.a;
    for (int i = 0; i < 500; ++i) {
      int v = r.Int(c.a, c.b);
      int64_t expected = c.a + static_cast<int64_t>(ref.Next() % static_cast<uint64_t>(span));
      ASSERT_EQ(v, expected) << c.a << ".." << c.b;
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
    }
  }
}

TEST(Random, EmptyIntRangeReturnsLowerBoundAndDrawsNothing) {
  const int cases[][2] = {{0, 0}, {5, 5}, {5, 2}, {-1, -3}, {INT_MAX, INT_MIN}};
  for (const auto& c : cases) {
    Random r(99);
    Random untouched(99);
    EXPECT_EQ(r.Range(c[0], c[1]), c[0]);
    EXPECT_EQ(r.GetState(), untouched.GetState());
    EXPECT_EQ(r.Next(), untouched.Next());
  }
}

TEST(Random, RestoredStateContinuesTheStreamAsIfTheDetourNeverRan) {
  Random straight(2024);
  Random detour(2024);
  Draws(straight, 5);
  Draws(detour, 5);

  Random::State saved = detour.GetState();
  detour.Seed(31337 + 152);  // a reseed for a one-off choice
  Draws(detour, 3);
  detour.SetState(saved);

  EXPECT_EQ(Draws(detour, 50), Draws(straight, 50));
}

TEST(Random, SameSeedSameStreamDifferentSeedDifferentStream) {
  Random a(5), b(5), c(6);
  std::vector<uint32_t> sa = Draws(a, 20);
  EXPECT_EQ(sa, Draws(b, 20));
  EXPECT_NE(sa, Draws(c, 20));
}

TEST(Random, UnitVectorsHaveLengthOneAndCoverEveryOctant) {
  Random r(3);
  bool octants[8] = {};
  for (int i = 0; i < 400; ++i) {
    Vec3 v = r.UnitVector();
    ASSERT_NEAR(v.Length(), 1.0f, 1e-5f);
    // The three sign tests form a 3-bit index: x > 0, y <= 0, z > 0 sets octants[5].
    octants[(v.x > 0) | (v.y > 0) << 1 | (v.z > 0) << 2] = true;
  }
  EXPECT_TRUE(std::all_of(std::begin(octants), std::end(octants), [](bool b) { return b; }));
}

TEST(SysRandom, SeedDecidesTheStream) {
  SysRandom a(10), b(10), c(11);
  std::vector<int> sa, sb, sc;
  for (int i = 0; i < 20; ++i) {
    sa.push_back(a.Next());
    sb.push_back(b.Next());
    sc.push_back(c.Next());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
}

TEST(SysRandom, RangesStayInBoundsAndSpreadEvenly) {
  struct Case {
    int lo, hi;
  };
  for (const Case& c : {Case{0, 10}, Case{-5, 5}, Case{INT_MIN, INT_MAX}, Case{100, 101}}) {
    SysRandom r(1);
    const int64_t span = int64_t{c.hi} - c.lo;
    int buckets[10] = {};
    for (int i = 0; i < 10000; ++i) {
      int v = r.Next(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      // Scales the offset to ten equal parts, in 64 bits because the full int span times ten would
      // overflow int. In -5..5, v = 2 lands in bucket 7.
      ++buckets[std::min<int64_t>(9, (int64_t{v} - c.lo) * 10 / span)];
    }
    // A span of 1 puts every draw in bucket 0, so evenness is checked from a span of ten up. The
    // expected count is 1000 with a standard deviation of about 30, which makes 150 a wide margin.
    if (span >= 10) {
      for (int n : buckets) EXPECT_NEAR(n, 1000, 150) << c.lo << ".." << c.hi;
    }
  }
  SysRandom r(2);
  for (int i = 0; i < 1000; ++i) {
    double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
}

TEST(SysRandom, EmptyRangeReturnsLowerBoundAndDrawsNothing) {
  SysRandom r(4), twin(4);
  EXPECT_EQ(r.Next(3, 3), 3);
  EXPECT_EQ(r.Next(-2), 0);
  EXPECT_EQ(r.Next(), twin.Next());
}

TEST(SysRandom, ShuffleIsAReproduciblePermutation) {
  std::vector<int> items(30);
  std::iota(items.begin(), items.end(), 0);
  std::vector<int> a = items, b = items;
  SysRandom ra(8), rb(8);
  ra.Shuffle(a);
  rb.Shuffle(b);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, items);
  // Sorting back to 0..29 shows that no item was lost or doubled.
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, items);

  std::vector<int> one{42}, none;
  ra.Shuffle(one);
  ra.Shuffle(none);
  EXPECT_EQ(one, std::vector<int>{42});
}

}  // namespace
}  // namespace eng
