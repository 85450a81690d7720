/*
 * Drives an engine without a window: it supplies input events and can render one chosen frame to
 * an image file. RequestScreenshot stores the frame and prepares the output, and Present does the
 * work when the engine reaches that frame. Frame 0 means that no screenshot is wanted.
 */
#include "engine/backend/headless/HeadlessHost.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/Graphics.hpp"

namespace eng {

HeadlessHost::HeadlessHost(Engine& engine)
    : engine_(engine), script_(engine.ScreenWidth(), engine.ScreenHeight(), engine.Dpi()) {
  engine_.SetHost(this);
  engine_.SetAudioOut(&audio_);
}

// Detaches from the engine, which must therefore still exist at this point.
HeadlessHost::~HeadlessHost() {
  engine_.SetHost(nullptr);
  engine_.SetAudioOut(nullptr);
}

void HeadlessHost::RequestScreenshot(uint64_t frame, std::string path, RenderOutFactory factory,
                                     RenderOutReady ready) {
  screenshotFrame_ = frame;
  screenshotPath_ = std::move(path);
  factory_ = std::move(factory);
  ready_ = std::move(ready);
  screenshotWritten_ = screenshotFailed_ = false;
  // Made at request time, so the graphics are bound to the output before the chosen frame is
  // presented.
  MakeRenderOut(engine_.ScreenWidth(), engine_.ScreenHeight());
}

void HeadlessHost::MakeRenderOut(int width, int height) {
  renderOut_ = factory_ ? factory_(width, height) : nullptr;
  if (!renderOut_) return;
  engine_.GetGraphics().Bind(*renderOut_);
  if (ready_) ready_(*renderOut_);
}

void HeadlessHost::PollEvents(Engine& engine, std::vector<InputEvent>& out) {
  // A set source replaces the script entirely; the two are not merged.
  if (source_)
    source_->Poll(out);
  else
    script_.Poll(engine.RealTime(), out);
}

bool HeadlessHost::WantsPicture(const Engine& engine) const {
  return drawEveryFrame_ || (screenshotFrame_ != 0 && engine.FrameCount() == screenshotFrame_);
}

// With a screenshot at frame 100 and frames = 5 this holds from 96 to 100. Testing now first keeps
// the unsigned subtraction from wrapping.
bool HeadlessHost::WantsPictureWithin(const Engine& engine, uint64_t frames) const {
  const uint64_t now = engine.FrameCount();
  return drawEveryFrame_ ||
         (screenshotFrame_ != 0 && now <= screenshotFrame_ && screenshotFrame_ - now < frames);
}

void HeadlessHost::Present(Engine& engine) {
  if (screenshotFrame_ == 0 || engine.FrameCount() != screenshotFrame_) return;
  // The screen may have changed size (a rotation) since the output was made.
  if (renderOut_ &&
      (renderOut_->Width() != engine.ScreenWidth() || renderOut_->Height() != engine.ScreenHeight()))
    MakeRenderOut(engine.ScreenWidth(), engine.ScreenHeight());
  if (!renderOut_) {
    Log::Error("Screenshot could not be made: no picture output");
    screenshotFailed_ = true;
    return;
  }
  engine.GetGraphics().Render(*renderOut_);
  screenshotWritten_ = renderOut_->SaveScreenshot(screenshotPath_);
  screenshotFailed_ = !screenshotWritten_;
}

}  // namespace eng
