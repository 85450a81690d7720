#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/QuarnPicture.hpp"
#include "tests/app/QuarnProcess.hpp"

namespace quarn::test {
namespace {

double Luminance(uint32_t p) {
  return 0.2126 * ((p >> 16) & 255) + 0.7152 * ((p >> 8) & 255) + 0.0722 * (p & 255);
}

double MeanLuminance(const Picture& pic, int x0, int y0, int x1, int y1) {
  double sum = 0;
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(pic.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(pic.width, x1); ++x, ++n) sum += Luminance(pic.At(x, y));
  return n ? sum / n : 0;
}

// Level 8 of a run past the tutorial, the same tower every time, at a given local time.
Picture Shot(const std::string& date, const std::string& tower = "Default") {
  TempDir dir;
  std::filesystem::create_directories(dir.File("save"));
  std::ofstream(dir.File("save/prefs.json"))
      << R"({"savegame": "{\"TutorialComplete\":\"1\",\"WorldLevel\":\"8\",\"CurrentTower\":\")" << tower
      << R"(\"}"})";
  const std::string shot = dir.File("shot.png");
  const ProcessResult r =
      RunQuarn({"--headless", "--seed", "5", "--date", date, "--save-dir", dir.File("save"), "--screenshot",
                shot, "--at-frame", "240", "--frames", "241"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  Picture pic;
  EXPECT_TRUE(LoadPng(shot, pic)) << "no screenshot of " << date;
  if (const char* folder = std::getenv("QUARN_SHOT_DIR"))
    std::filesystem::copy_file(
        shot, std::filesystem::path(folder) / ("sky-" + tower + "-" + date.substr(11, 2) + ".png"),
        std::filesystem::copy_options::overwrite_existing);
  return pic;
}

TEST(QuarnSkyShotTest, TheSameSectionAtNightDawnDayAndDusk) {
  const Picture night = Shot("2026-06-01T00:00"), dawn = Shot("2026-06-01T06:00"),
                day = Shot("2026-06-01T12:00"), dusk = Shot("2026-06-01T18:00");
  ASSERT_GT(night.width, 0);
  const auto mean = [](const Picture& p) { return MeanLuminance(p, 0, 0, p.width, p.height); };
  EXPECT_GT(mean(day), mean(dawn));
  EXPECT_GT(mean(day), mean(dusk));
  EXPECT_GT(mean(dawn), mean(night));
  EXPECT_GT(mean(dusk), mean(night));
  // Night is moonlit, not black: the tower stays readable.
  EXPECT_GT(mean(night), 0.3 * mean(day));
  // Dawn is pinker than dusk's violet, night bluer than both: the sky light tints each.
  auto blueShare = [](const Picture& p) {
    double r = 0, b = 0;
    for (uint32_t px : p.argb) r += (px >> 16) & 255, b += px & 255;
    return b / (r + 1);
  };
  EXPECT_GT(blueShare(night), blueShare(day));
  EXPECT_GT(blueShare(night), blueShare(dawn));
}

TEST(QuarnSkyShotTest, TheLanternLightsTheDimCorridorRoundTheHeroineAtNight) {
  const Picture night = Shot("2026-06-01T00:00");
  ASSERT_GT(night.width, 0);
  // Her dress marks where she stands.
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < night.height; ++y)
    for (int x = 0; x < night.width; ++x)
      if (Near(night.At(x, y), Dress, 30)) sx += x, sy += y, ++n;
  ASSERT_GT(n, 20) << "the heroine is not in view";
  const int hx = int(sx / n), hy = int(sy / n);
  const int cell = night.width / 11;
  // The wall just above her head against the same wall at her height beyond the lantern's reach, six
  // and seven cells toward the middle of the tower (the windows above show the sky, not the wall).
  const int top = hy - cell * 8 / 5, bottom = hy - cell * 3 / 5;
  const double near = MeanLuminance(night, hx - cell / 2, top, hx + cell / 2, bottom);
  const int away = hx > night.width / 2 ? -cell : cell;
  double far = 0;
  for (int k : {6, 7})
    far += 0.5 * MeanLuminance(night, hx + k * away - cell / 2, top, hx + k * away + cell / 2, bottom);
  EXPECT_GT(near, far * 1.1) << "near " << near << ", far " << far;
}

TEST(QuarnSkyShotTest, TheHalloweenTowerHasItsOwnStoneAndDecorations) {
  const Picture plain = Shot("2026-06-01T12:00"), halloween = Shot("2026-06-01T12:00", "Halloween");
  ASSERT_GT(halloween.width, 0);
  auto share = [](const Picture& p, uint32_t colour) {
    size_t k = 0;
    for (uint32_t px : p.argb) k += Near(px, colour, 28);
    return double(k) / double(p.argb.size());
  };
  // The warm default block under the noon sky light against the Halloween tower's grey-green one.
  const uint32_t warm = Argb(0xA98354);
  EXPECT_GT(share(plain, warm), 10 * share(halloween, warm));
  size_t differ = 0;
  for (size_t i = 0; i < plain.argb.size(); ++i) differ += plain.argb[i] != halloween.argb[i];
  EXPECT_GT(double(differ) / double(plain.argb.size()), 0.5);
}

}  // namespace
}  // namespace quarn::test
