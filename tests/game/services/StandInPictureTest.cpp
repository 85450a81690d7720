/*
 * Takes pictures of the running game without a window and checks the pixels of two overlays, the
 * video card and the consent form. Shot swaps the scripted input for a headless host while the
 * picture is taken and then puts it back, so a test can go on sending keys. Positions are measured
 * from the picture's size, so the checks do not depend on one resolution.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessHost.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/services/ConsentLocal.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/EditorProvider.hpp"
#include "tests/app/QuarnPicture.hpp"
#include "tests/game/core/MainGame.hpp"
#include "tests/helpers/SaveTempDir.hpp"

namespace quarn::test {
namespace {

// A headless picture of the frame after `before` ran, as the executable writes its screenshots.
Picture Shot(MainGame& g, const SaveTempDir& dir, const std::function<void()>& before) {
  const std::string file = (dir / "shot.png").string();
  {
    eng::HeadlessHost host(g.engine);
    g.engine.SetHost(&host);
    // The overlay is opened before the capture is requested, so the pictured frame can already
    // contain it.
    before();
    host.RequestScreenshot(
        g.engine.FrameCount() + 1, file,
        [&g](int w, int h) -> std::unique_ptr<eng::IRenderOut> {
          return eng::SdlRenderer::CreateOffscreen(w, h, g.engine.Text());
        });
    for (int i = 0; i < 2; ++i) g.engine.RunFrame();
  }
  g.engine.SetHost(&g.input);  // the script feeds the frames again
  Picture pic;
  // EXPECT is used because ASSERT cannot stand in a function that returns a value; callers stop on
  // a width of 0 instead.
  EXPECT_TRUE(LoadPng(file, pic));
  return pic;
}

TEST(StandInViews, TheVideoCardCoversTheWholeScreenInMagentaWithItsText) {
  SaveTempDir dir;
  MainGame g(1, [](SaveGame& s) { s.SetTutorialComplete(true); });
  ASSERT_GT(g.RunUntil([&] { return Game::HasInstance() && g.game().Ready(); }, 1500), 0);
  const Picture pic = Shot(g, dir, [] { AdManager::Instance().ShowVideo(nullptr, nullptr); });
  ASSERT_GT(pic.width, 0);
  // Two opposite corners, each two pixels in from the edges, stand for the whole screen.
  EXPECT_EQ(pic.At(2, 2), Argb(0xFF00FF));
  EXPECT_EQ(pic.At(pic.width - 3, pic.height - 3), Argb(0xFF00FF));
  int ink = 0;  // the text's white pixels across the card's middle band
  for (int y = pic.height * 35 / 100; y < pic.height / 2; ++y)
    for (int x = 0; x < pic.width; ++x) ink += pic.At(x, y) == Argb(0xFFFFFF);
  EXPECT_GT(ink, 200);
  if (const char* keep = std::getenv("QUARN_KEEP_SHOTS"))
    std::filesystem::copy_file(dir / "shot.png", std::string(keep) + "/video-card.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST(StandInViews, TheConsentFormIsAReadableCardOverTheGameUntilAnswered) {
  SaveTempDir dir;
  MainGame g(1, [](SaveGame&) {
    // The callback is given only the save, so the engine is fetched through Current().
    eng::Engine& e = eng::Engine::Current();
    auto form = std::make_unique<eng::ConsentLocal>(e);
    form->SetFormAvailable(true);
    eng::ConsentService::Install(e, std::move(form));
  });
  g.input.Frames(60);
  const Picture pic = Shot(g, dir, [] {});
  ASSERT_GT(pic.width, 0);
  const uint32_t card = Argb(0x282C46);
  EXPECT_EQ(pic.At(pic.width / 2, pic.height * 37 / 100), card) << "the card's top band";
  int ink = 0;
  for (int y = pic.height * 36 / 100; y < pic.height * 64 / 100; ++y)
    for (int x = pic.width / 20; x < pic.width * 19 / 20; ++x) ink += pic.At(x, y) == Argb(0xFFFFFF);
  EXPECT_GT(ink, 500) << "the form's lines";
  int clipped = 0;  // text running off the card
  // Scans the two outermost columns on each side over the full height; a single white pixel there
  // means a line is too wide.
  for (int y = 0; y < pic.height; ++y)
    for (int x : {0, 1, pic.width - 2, pic.width - 1}) clipped += pic.At(x, y) == Argb(0xFFFFFF);
  EXPECT_EQ(clipped, 0);
  if (const char* keep = std::getenv("QUARN_KEEP_SHOTS"))
    std::filesystem::copy_file(dir / "shot.png", std::string(keep) + "/consent-form.png",
                               std::filesystem::copy_options::overwrite_existing);
  eng::InputEvent enter;
  enter.type = eng::InputEventType::KeyDown;
  enter.key = eng::Key::Enter;
  // This key reaches the game only because Shot made g.input the host again.
  g.input.Frame({enter});
  g.input.Frames(2);
  EXPECT_FALSE(eng::ConsentService::Of(g.engine).FormShowing());
  EXPECT_TRUE(eng::ConsentService::Of(g.engine).IsConsentObtained()) << "Enter agrees";
}

}  // namespace
}  // namespace quarn::test
