#include "engine/backend/sdl/SdlHost.hpp"

#include <SDL.h>

#include "engine/base/Log.hpp"
#include "engine/render/Graphics.hpp"

namespace eng {

std::unique_ptr<SdlHost> SdlHost::Create(Engine& engine, const SdlHostConfig& config) {
  SdlInput::SetHints();  // before SDL starts video, or touches would also arrive as clicks
  std::unique_ptr<SdlWindow> window = SdlWindow::Create(config.window);
  if (!window) return nullptr;
  return std::unique_ptr<SdlHost>(new SdlHost(engine, std::move(window), config));
}

SdlHost::SdlHost(Engine& engine, std::unique_ptr<SdlWindow> window, const SdlHostConfig& config)
    : engine_(engine), window_(std::move(window)) {
  renderer_ = std::make_unique<SdlRenderer>(window_->Renderer(), engine_.Text());
  SdlInputConfig in;
  in.fallbackDpi = config.fallbackDpi;
  in.controllerDbFolder = config.controllerDbFolder;
  input_ = std::make_unique<SdlInput>(window_.get(), in);
  audio_ = std::make_unique<SdlAudioDevice>();
  engine_.SetHost(this);
  engine_.SetAudioOut(audio_.get());
  engine_.GetGraphics().Bind(*renderer_);
  lastFrame_ = clock_.Now();
}

SdlHost::~SdlHost() {
  engine_.SetHost(nullptr);
  engine_.SetAudioOut(nullptr);
  // The renderer's textures belong to the window's renderer: they go first.
  renderer_.reset();
  input_.reset();
  audio_.reset();
  window_.reset();
}

std::string SdlHost::UserDataFolder() {
  char* path = SDL_GetPrefPath("", "Quarn");
  if (!path) {
    Log::Warning("There is no per-user data folder");
    return {};
  }
  std::string out(path);
  SDL_free(path);
  return out;
}

// A target rate of 0 or less skips the wait and only measures. At 60 fps with 5 ms used, about
// 11.7 ms remain: it sleeps 10 ms and spins through the rest.
double SdlHost::PaceNextFrame() {
  const int fps = engine_.TargetFrameRate();
  if (fps > 0) {
    const double due = lastFrame_ + 1.0 / fps;
    double now = clock_.Now();
    // Sleep the coarse part, then wait out the rest: SDL_Delay may oversleep by a millisecond or so.
    if (due - now > 0.002) SDL_Delay(Uint32((due - now - 0.001) * 1000.0));
    while ((now = clock_.Now()) < due) SDL_Delay(0);
  }
  const double now = clock_.Now();
  const double delta = now - lastFrame_;
  lastFrame_ = now;
  return delta;
}

void SdlHost::RequestScreenshot(uint64_t frame, std::string path) {
  screenshotFrame_ = frame;
  screenshotPath_ = std::move(path);
  // A new request replaces the former one and clears its result.
  screenshotWritten_ = screenshotFailed_ = false;
}

void SdlHost::PollEvents(Engine& engine, std::vector<InputEvent>& out) {
  input_->Poll(out);
}

bool SdlHost::OpenLink(const std::string& url) {
  // The system's URL handler gets the address as one argument; no shell sees it.
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning(std::string("Could not open the link: ") + SDL_GetError());
  return false;
}

void SdlHost::Present(Engine& engine) {
  engine.GetGraphics().Render(*renderer_);
  if (screenshotFrame_ != 0 && engine.FrameCount() == screenshotFrame_) {
    screenshotWritten_ = renderer_->SaveScreenshot(screenshotPath_);
    screenshotFailed_ = !screenshotWritten_;
  }
  renderer_->Present();
}

}  // namespace eng
