#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/headless/NullAudioOut.hpp"
#include "engine/backend/headless/ScriptedInput.hpp"
#include "engine/input/IInputSource.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/render/IRenderOut.hpp"

namespace eng {

// The host of headless runs: no window and no audio device. Each RunFrame() advances the engine's
// manual clock by its configured delta (1/60 s), input comes from a ScriptedInput (or another event
// source, such as a replay), the play heads keep moving silently, and a requested screenshot is drawn
// in software by a picture output the caller supplies.
class HeadlessHost final : public IHost {
 public:
  // Makes a picture output of the given size, or null when it cannot.
  using RenderOutFactory = std::function<std::unique_ptr<IRenderOut>(int width, int height)>;
  // Called once per picture output made, before anything is drawn with it; the engine's textures
  // and stage targets go up into it first.
  using RenderOutReady = std::function<void(IRenderOut&)>;

  // Becomes the engine's host and silent audio output.
  explicit HeadlessHost(Engine& engine);
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  ScriptedInput& Script() { return script_; }
  // Replaces the script as the event source (not owned; null goes back to the script).
  void SetInputSource(IInputSource* source) { source_ = source; }

  // Writes a PNG of frame `frame` (1 is the first frame run). The picture output is made at once, so
  // textures uploaded by `ready` exist before the scene first draws.
  void RequestScreenshot(uint64_t frame, std::string path, RenderOutFactory factory,
                         RenderOutReady ready = {});
  bool ScreenshotWritten() const { return screenshotWritten_; }
  bool ScreenshotFailed() const { return screenshotFailed_; }

  void PollEvents(Engine& engine, std::vector<InputEvent>& out) override;
  void Present(Engine& engine) override;
  // Only the screenshot frame's picture is drawn, unless every frame's is asked for (tests that read
  // the draw list).
  bool WantsPicture(const Engine& engine) const override;
  bool WantsPictureWithin(const Engine& engine, uint64_t frames) const override;
  void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }

 private:
  void MakeRenderOut(int width, int height);

  Engine& engine_;
  ScriptedInput script_;
  IInputSource* source_ = nullptr;
  NullAudioOut audio_;
  uint64_t screenshotFrame_ = 0;
  std::string screenshotPath_;
  RenderOutFactory factory_;
  RenderOutReady ready_;
  std::unique_ptr<IRenderOut> renderOut_;
  bool screenshotWritten_ = false;
  bool screenshotFailed_ = false;
  bool drawEveryFrame_ = false;
};

}  // namespace eng
