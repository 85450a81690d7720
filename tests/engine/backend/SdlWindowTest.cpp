/*
 * Checks the SDL window with its input, and the window's renderer against the offscreen one. The
 * first test follows an F11 key press through SdlInput to the window's fullscreen state; the
 * second renders one draw list twice and compares the frames.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/SdlInput.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {
namespace {

TEST(SdlWindowTest, PortraitWindowTogglesFullscreenOnF11AndFallsBackToTheConfiguredDpi) {
  auto window = SdlWindow::Create();
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  window->DrawableSize(w, h);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  EXPECT_EQ(window->Dpi(420.0f), 420.0f);  // the dummy display reports no dpi

  SdlInput input(window.get(), SdlInputConfig{96.0f, 540, 960, ""});
  std::vector<InputEvent> events;
  input.Poll(events);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].type, InputEventType::ScreenChanged);
  // The window reports no dpi, so the event carries the 96 from the input's own config.
  EXPECT_EQ(events[0].dpi, 96.0f);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_F11;
  // SDL copies the event into its queue, so key can be used again below.
  SDL_PushEvent(&key);
  input.Poll(events);
  EXPECT_TRUE(window->Fullscreen());
  // The first press went through the queue; this one is handed over directly and must toggle back.
  input.Translate(key, events);
  EXPECT_FALSE(window->Fullscreen());
}

TEST(SdlWindowTest, SoftwareWindowAndOffscreenRendererGiveTheSamePixels) {
  // SDL reads this hint when a renderer is created, so it has to be set before the window.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
  auto window = SdlWindow::Create();
  ASSERT_NE(window, nullptr);
  Engine engine;
  SdlRenderer onWindow(window->Renderer(), engine.Text());
  auto offscreen = SdlRenderer::CreateOffscreen(540, 960, engine.Text());
  ASSERT_NE(offscreen, nullptr);

  DrawList list;
  // 960 pixels over 16 units is 60 per unit, so the view is 9 units wide and the line's ends at 4
  // stay inside.
  const int v = list.AddView(OrthoView{{0, 0}, 8.0f, 0.0f, 0, 0, 540, 960, true, {20, 30, 40, 255}});
  list.FillRect(v, {1, 1}, {3, 2}, DrawStyle{{200, 40, 40, 255}, 0, 0});
  // Alpha 180 makes both renderers blend with the background.
  list.FillCircle(v, {-2, -3}, 1.5f, DrawStyle{{40, 200, 40, 180}, 1, 0});
  list.Line(v, {-4, 4}, {4, -4}, DrawStyle{{255, 255, 0, 255}, 2, 0});
  TextStyle text;
  text.size = 1.0f;
  text.align = TextAlign::Center;
  text.outline = 0.1f;
  list.Text(v, "Quarn \xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 12", {0, 5}, text, 3);
  onWindow.Render(list);
  offscreen->Render(list);

  std::vector<uint32_t> a, b;
  int aw = 0, ah = 0, bw = 0, bh = 0;
  ASSERT_TRUE(onWindow.ReadPixels(a, aw, ah));
  ASSERT_TRUE(offscreen->ReadPixels(b, bw, bh));
  ASSERT_EQ(aw, bw);
  ASSERT_EQ(ah, bh);
  EXPECT_TRUE(a == b);
  // Hints are global to the process and would otherwise carry over into later tests.
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}

}  // namespace
}  // namespace eng
