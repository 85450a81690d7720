/*
 * Packs rectangles into square pages and checks the placements by geometry alone, without pixels.
 * The first test compares each pair on a shared page, the second tries sizes around the largest
 * that fits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/art/AtlasPacker.hpp"

namespace eng {
namespace {

TEST(AtlasPacker, RectanglesStayInsideTheirPageAndNeverOverlapTheirPadding) {
  AtlasPacker packer(256, 2);
  struct Placed {
    AtlasPacker::Place at;
    int w, h;
  };
  std::vector<Placed> placed;
  // Tallest first, as the library feeds them.
  for (int h : {128, 96, 64, 64, 64, 64, 48, 32, 32, 32, 32, 16, 16, 16})
    for (int i = 0; i < 5; ++i) {
      // Gives uneven but repeatable widths from 16 to 115: for h = 128, i = 0 gives 44 and i = 1
      // gives 81.
      const int w = 16 + (i * 37 + h) % 100;
      AtlasPacker::Place at;
      ASSERT_TRUE(packer.Add(w, h, at));
      placed.push_back({at, w, h});
    }
  EXPECT_GT(packer.PageCount(), 1);
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& a = placed[i];
    EXPECT_GE(a.at.x, 2);
    EXPECT_GE(a.at.y, 2);
    EXPECT_LE(a.at.x + a.w + 2, 256);
    EXPECT_LE(a.at.y + a.h + 2, 256);
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const Placed& b = placed[j];
      if (a.at.page != b.at.page) continue;
      // Apart means a gap of at least 2 on one axis: a box at x 2 with width 44 lets its neighbour
      // start at 48.
      const bool apart = a.at.x + a.w + 2 <= b.at.x || b.at.x + b.w + 2 <= a.at.x ||
                         a.at.y + a.h + 2 <= b.at.y || b.at.y + b.h + 2 <= a.at.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
}

TEST(AtlasPacker, RefusesWhatCannotFitAnEmptyPage) {
  AtlasPacker packer(64, 2);
  AtlasPacker::Place at;
  // Padding counts on both sides: 61 + 4 is 65 and too wide, while 60 + 4 fills the 64 exactly.
  EXPECT_FALSE(packer.Add(61, 10, at));
  EXPECT_FALSE(packer.Add(0, 10, at));
  EXPECT_TRUE(packer.Add(60, 60, at));
  EXPECT_EQ(packer.PageCount(), 1);
}

}  // namespace
}  // namespace eng
