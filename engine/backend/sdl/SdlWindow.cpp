/*
 * Opens a window with a renderer attached, hands the pair out as one owning object, and answers
 * size, fullscreen and dpi queries from SDL each time rather than from cached copies. Creation
 * goes video subsystem, window, renderer, and the destructor undoes these in reverse.
 */
#include "engine/backend/sdl/SdlWindow.hpp"

#include <SDL.h>

#include "engine/base/Log.hpp"

namespace eng {

std::unique_ptr<SdlWindow> SdlWindow::Create(const SdlWindowConfig& config) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Video could not start: ") + SDL_GetError());
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        config.width, config.height, flags);
  // A null window gives a null renderer, so the one check below covers both failures.
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    // The error text is read before the cleanup, since later SDL calls may replace it.
    Log::Error(std::string("Window could not be opened: ") + SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    // SDL counts subsystem starts, so each successful init needs exactly one quit, here or in the
    // destructor.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, true));
}

SdlWindow::~SdlWindow() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::Fullscreen() const {
  // This flag spans several bits that include plain fullscreen, so the non-zero test is true for
  // either mode.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::DrawableSize(int& width, int& height) const {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

float SdlWindow::Dpi(float fallback) const {
  float ddpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // Writing the test as !(ddpi > 0) rejects NaN as well as zero and negative values.
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0)) return fallback;
  return ddpi;
}

}  // namespace eng
