/*
 * Checks conversion of float colours to and from hex text and HSV, and the arithmetic used to
 * blend them. Hue is a fraction of a full turn, so green sits at 1/3 and blue at 2/3. Parsing
 * reports success through its return value and writes the colour to an output argument, while
 * formatting fills a buffer supplied by the caller.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/base/Color.hpp"

namespace eng {
namespace {

void ExpectNear(Color a, Color b, float tol = 1e-5f) {
  EXPECT_NEAR(a.r, b.r, tol);
  EXPECT_NEAR(a.g, b.g, tol);
  EXPECT_NEAR(a.b, b.b, tol);
  EXPECT_NEAR(a.a, b.a, tol);
}

TEST(Color, HexParsingAcceptsOnlyWellFormedText) {
  struct Case {
    std::string_view text;
    bool ok;
    Color expected;
  } cases[] = {
      {"#FF8000", true, Color::FromBytes(255, 128, 0)},
      {"ff800080", true, Color::FromBytes(255, 128, 0, 128)},
      {"#00000000", true, Color::Clear()},
      {"FFF", false, {}},
      {"#GG0000", false, {}},
      {"+F0000", false, {}},
      {"#FF80001", false, {}},
      {"", false, {}},
      {"#", false, {}},
      {"12 456", false, {}},
  };
  for (const Case& c : cases) {
    // An unusual starting colour, so that a failed parse which still wrote something would show.
    Color out{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(Color::FromHex(c.text, out), c.ok) << c.text;
    if (c.ok)
      ExpectNear(out, c.expected);
    else
      EXPECT_EQ(out, (Color{0.1f, 0.2f, 0.3f, 0.4f})) << c.text;  // untouched on failure
  }
  // Eight digits and the terminator; no leading # is written.
  char hex[9];
  Color::FromBytes(18, 52, 86, 171).ToHex(hex);
  EXPECT_STREQ(hex, "123456AB");
  // Half of 255 is 127.5, which rounds up to 128, hex 80.
  Color{2, -1, 0.5f, 1}.ToHex(hex);
  EXPECT_STREQ(hex, "FF0080FF");  // out-of-range channels clamp
}

TEST(Color, HsvRoundTripsAndKnownHues) {
  struct Case {
    Color rgb;
    float h, s, v;
  } cases[] = {
      {{1, 0, 0}, 0, 1, 1},        {{0, 1, 0}, 1.0f / 3, 1, 1},
      {{0, 0, 1}, 2.0f / 3, 1, 1}, {{1, 1, 0}, 1.0f / 6, 1, 1},
      {{1, 0, 1}, 5.0f / 6, 1, 1}, {{0.5f, 0.5f, 0.5f}, 0, 0, 0.5f},
      {{0, 0, 0}, 0, 0, 0},        {{0.2f, 0.4f, 0.3f}, 0.4166667f, 0.5f, 0.4f},
  };
  // For the last row the largest channel is 0.4 and the spread 0.2, so s = 0.2 / 0.4 = 0.5 and h =
  // (2 + 0.1 / 0.2) / 6 = 0.41667. Greys have no hue and report 0.
  for (const Case& c : cases) {
    float h, s, v;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    ExpectNear(Color::HSVToRGB(h, s, v), c.rgb);
  }
  ExpectNear(Color::HSVToRGB(1.0f, 1, 1), Color::Red());  // hue wraps
  ExpectNear(Color::HSVToRGB(-1.0f / 3, 1, 1), Color::Blue());
}

TEST(Color, Blending) {
  ExpectNear(Color::Lerp(Color::Black(), Color::White(), 0.25f), {0.25f, 0.25f, 0.25f, 1});
  ExpectNear(Color::Lerp(Color::Black(), Color::White(), 3), Color::White());
  // Alpha is extrapolated like the other channels: 0 + 2 * 0.5 = 1.
  ExpectNear(Color::LerpUnclamped(Color::Clear(), Color{0.5f, 0, 0, 0.5f}, 2), {1, 0, 0, 1});
  ExpectNear(Color{0.5f, 1, 0.25f, 1} * Color{0.5f, 0.5f, 4, 0.5f}, {0.25f, 0.5f, 1, 0.5f});
  EXPECT_NEAR(Color::White().Grayscale(), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace eng
