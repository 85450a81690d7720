#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/text/TextLayouter.hpp"
#include "game/effects/GameArt.hpp"
#include "game/gui/Localization.hpp"
#include "tests/game/gui/GuiSample.hpp"

namespace {
using quarn::test::GuiKit;
using quarn::test::GuiSample;

// Renders the GUI off screen like a headless screenshot and keeps the pictures in "gui-shots" beside
// the test binary, to be looked at.
class GuiPicture {
 public:
  explicit GuiPicture(GuiKit& kit) : kit_(kit) {
    renderer_ = eng::SdlRenderer::CreateOffscreen(kit.engine.ScreenWidth(), kit.engine.ScreenHeight(),
                                                  kit.engine.Text());
    quarn::GameArt::Prepare(kit.engine);
    kit.engine.GetGraphics().Bind(*renderer_);
  }
  void Shoot(const std::string& name) {
    kit_.script.Frame();
    kit_.engine.GetGraphics().Render(*renderer_);
    ASSERT_TRUE(renderer_->ReadPixels(argb, width, height));
    std::vector<uint8_t> rgba(argb.size() * 4);
    for (size_t i = 0; i < argb.size(); ++i) {
      rgba[i * 4 + 0] = uint8_t(argb[i] >> 16);
      rgba[i * 4 + 1] = uint8_t(argb[i] >> 8);
      rgba[i * 4 + 2] = uint8_t(argb[i]);
      rgba[i * 4 + 3] = 255;
    }
    std::filesystem::create_directories("gui-shots");
    EXPECT_TRUE(renderer_->WriteImage("gui-shots/" + name + ".png", width, height, rgba.data()));
  }
  // Pixels of the last picture near the colour inside a box of world units.
  int Count(eng::Vec2 centre, eng::Vec2 size, uint32_t rgb, int tolerance) const {
    const eng::Vec2 a = kit_.Pixel({centre.x - size.x / 2, centre.y + size.y / 2, 0});
    const eng::Vec2 b = kit_.Pixel({centre.x + size.x / 2, centre.y - size.y / 2, 0});
    int n = 0;
    for (int y = int(height - a.y); y < int(height - b.y); ++y)
      for (int x = int(a.x); x < int(b.x); ++x) {
        const uint32_t p = argb[size_t(y) * size_t(width) + size_t(x)];
        bool near = true;
        for (int shift : {16, 8, 0})
          near = near && std::abs(int((p >> shift) & 255) - int((rgb >> shift) & 255)) <= tolerance;
        n += near;
      }
    return n;
  }

  std::vector<uint32_t> argb;
  int width = 0, height = 0;

 private:
  GuiKit& kit_;
  std::unique_ptr<eng::SdlRenderer> renderer_;
};

eng::EngineConfig Screen(int width, int height) {
  eng::EngineConfig c;
  c.screenWidth = width;
  c.screenHeight = height;
  return c;
}

constexpr uint32_t PigPink = 0xE39AA3;

TEST(GuiPictureTest, TheSampleScreenInEnglishSpanishAndArabic) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    GuiKit kit(Screen(w, h));
    GuiSample sample(kit);
    GuiPicture picture(kit);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    picture.Shoot("sample-English-" + size);
    // The pig glyph of the first mission line sits on the left, its text to its right.
    EXPECT_GT(picture.Count({-3.1f, 3.8f}, {1, 1}, PigPink, 24), 20);
    EXPECT_EQ(picture.Count({3.1f, 3.8f}, {1, 1}, PigPink, 24), 0);
    ASSERT_TRUE(kit.gui->Texts().SetLanguage("Spanish"));
    picture.Shoot("sample-Spanish-" + size);
    ASSERT_TRUE(kit.gui->Texts().SetLanguage("Arabic"));
    picture.Shoot("sample-Arabic-" + size);
    // Mirrored: the glyph has moved to the right edge.
    EXPECT_EQ(picture.Count({-3.1f, 3.8f}, {1, 1}, PigPink, 24), 0);
    EXPECT_GT(picture.Count({3.1f, 3.8f}, {1, 1}, PigPink, 24), 20);
  }
}

TEST(GuiPictureTest, AButtonUpDownFocusedAndInactive) {
  eng::EngineConfig tv = Screen(540, 960);
  tv.profile.os = eng::TargetOs::AndroidTv;
  tv.profile.touchSupported = false;  // focus looks show on devices without touch
  GuiKit kit(tv);
  GuiSample sample(kit);
  GuiPicture picture(kit);
  const eng::Vec2 play{0, -3.9f};
  constexpr uint32_t Green = 0x5EBE5A;
  picture.Shoot("button-up");
  const int up = picture.Count(play, {5, 1.2f}, Green, 40);
  EXPECT_GT(up, 1000);
  const eng::Vec2 glowBand{0, -3.05f};
  const int glowWhenUp = picture.Count(glowBand, {4, 0.4f}, 0xFFEC8C, 40);

  sample.play->OnTouchBegan(0, {});
  picture.Shoot("button-down");
  EXPECT_LT(picture.Count(play, {5, 1.2f}, Green, 40), up / 4);  // darker while pressed
  sample.play->OnTouchEnded(0, {}, false);
  kit.gui->ReleaseGrabTouch(0);

  kit.gui->UpdateFocus(sample.play, false);
  picture.Shoot("button-focused");
  EXPECT_GT(picture.Count(glowBand, {4, 0.4f}, 0xFFEC8C, 40), glowWhenUp + 200);  // the glow above the face

  kit.gui->UpdateFocus(nullptr, false);
  sample.play->SetActive(false);
  picture.Shoot("button-inactive");
  EXPECT_EQ(picture.Count(play, {5, 1.2f}, Green, 40), 0);
}

}  // namespace
