#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/base/Json.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/text/TextLayouter.hpp"
#include "game/effects/GameArt.hpp"
#include "game/gui/GuiParticles.hpp"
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

// A view whose "Fill" sequence throws a burst of cyan squares from the middle of the screen; the game
// is paused and the squares still fly, on the sequence's clock.
TEST(GuiPictureTest, ParticlesOfASequenceDrawOverTheScreen) {
  GuiKit kit(Screen(540, 960));
  eng::ParticleEffect burst;
  burst.name = "TestGuiBurst";
  burst.bursts[0] = {0, 60, 60};
  burst.burstCount = 1;
  burst.lifeMin = burst.lifeMax = 3;
  burst.speedMin = 1, burst.speedMax = 3;
  burst.sizeStart = burst.sizeEnd = 0.25f;
  burst.colors[0] = {0, {32, 224, 255, 255}};
  kit.engine.Particles().EnsureLoaded();
  kit.engine.Particles().Add(burst);
  quarn::GuiView& view = kit.Make("SparkView", kit.root, {0, 0, 0}, {8, 8}, [&](eng::SceneObject& o) {
    eng::SceneObject& sparks = kit.engine.CreateObject("Sparks", &o);
    sparks.SetLayer(quarn::Gui::kUILayer);
    sparks.Add<eng::ParticleEmitter>().Effect = "TestGuiBurst";
    sparks.Add<quarn::GuiParticles>();
    kit.engine.CreateObject("FillSequence", &o)
        .Add<eng::Sequence>()
        .Load(eng::Json::parse(R"({"fps":30,"length":60,"tracks":[{"target":"Sparks","prop":"particles",)"
                               R"("keys":[[0,"play"]]}]})"));
  });
  GuiPicture picture(kit);
  view.Show();
  kit.engine.SetTimeScale(0);
  view.Play("Fill");
  for (int i = 0; i < 30; ++i) kit.script.Frame();
  picture.Shoot("particles");
  constexpr uint32_t Cyan = 0x20E0FF;
  const int centre = picture.Count({0, 0}, {0.4f, 0.4f}, Cyan, 30);
  const int ring = picture.Count({0, 0}, {6, 6}, Cyan, 30) - picture.Count({0, 0}, {1.5f, 1.5f}, Cyan, 30);
  EXPECT_EQ(centre, 0);  // half a second in, every square has left the middle
  EXPECT_GT(ring, 60 * 20);
}

}  // namespace
