#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlAudioDevice.hpp"
#include "engine/backend/sdl/SdlInput.hpp"
#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/backend/sdl/SdlWindow.hpp"
#include "engine/loop/Clock.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {

struct SdlHostConfig {
  SdlWindowConfig window;          // 540 x 960 portrait, resizable
  float fallbackDpi = 96.0f;       // when the display reports none
  std::string controllerDbFolder;  // an optional "gamecontrollerdb.txt" is read from here
};

// The desktop host: a window whose renderer draws the engine's draw list every frame, SDL's events
// as the engine's input, the SDL audio device fed from the engine's mixer (silent when none opens),
// and pacing to the engine's target frame rate. Closing the window asks the engine to quit.
class SdlHost final : public IHost {
 public:
  using RendererReady = std::function<void(IRenderOut&)>;

  // Null, with the reason logged, when no window can be opened (no display).
  static std::unique_ptr<SdlHost> Create(Engine& engine, const SdlHostConfig& config = {});
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // The platform's per-user data folder for this game, created when missing; empty when there is none.
  static std::string UserDataFolder();

  // Waits until the next frame is due at the engine's target rate and returns the real time since
  // the previous call (since creation the first time): the delta the next frame runs with.
  double PaceNextFrame();

  // Writes a PNG of frame `frame` (1 is the first frame run) from the window's picture.
  void RequestScreenshot(uint64_t frame, std::string path);
  bool ScreenshotWritten() const { return screenshotWritten_; }
  bool ScreenshotFailed() const { return screenshotFailed_; }

  IRenderOut& Renderer() { return *renderer_; }
  bool HasAudioDevice() const { return audio_->HasDevice(); }

  void PollEvents(Engine& engine, std::vector<InputEvent>& out) override;
  void Present(Engine& engine) override;
  bool OpenLink(const std::string& url) override;

 private:
  SdlHost(Engine& engine, std::unique_ptr<SdlWindow> window, const SdlHostConfig& config);

  Engine& engine_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlInput> input_;
  std::unique_ptr<SdlAudioDevice> audio_;
  SystemClock clock_;
  double lastFrame_ = 0;
  uint64_t screenshotFrame_ = 0;
  std::string screenshotPath_;
  bool screenshotWritten_ = false;
  bool screenshotFailed_ = false;
};

}  // namespace eng
