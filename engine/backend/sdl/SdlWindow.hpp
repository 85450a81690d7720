#pragma once
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

struct SdlWindowConfig {
  std::string title = "Quarn";
  int width = 540;  // portrait by default
  int height = 960;
  bool fullscreen = false;
};

// A resizable, high-DPI aware window with its SDL_Renderer. SDL_RENDER_DRIVER=software gives the
// same pixels as the off-screen renderer.
class SdlWindow {
 public:
  // Null, with an error logged, when no window can be opened.
  static std::unique_ptr<SdlWindow> Create(const SdlWindowConfig& config = {});
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* Native() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }

  void ToggleFullscreen();
  bool Fullscreen() const;
  // Pixels the renderer draws, which differ from window units on high-DPI screens.
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  // The display's dpi, or `fallback` when the display reports none (the dummy driver).
  float Dpi(float fallback) const;

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool ownsVideo)
      : window_(window), renderer_(renderer), ownsVideo_(ownsVideo) {}

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool ownsVideo_;
};

}  // namespace eng
