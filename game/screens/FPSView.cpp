/*
 * Counts frames while the view shows, turns them into a rate from real time, and lets the button
 * switch the reading on and off.
 */
#include "game/screens/FPSView.hpp"

#include <cmath>

#include "engine/loop/Time.hpp"
#include "engine/object/TypeInfo.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/TextSource.hpp"

namespace quarn {

void FPSView::OnStart() {
  GuiView::OnStart();
  textShown_ = false;
  ApplyText();
  if (GuiButton* b = Button.Get()) b->Click = [this] { ToggleText(); };
}

void FPSView::ToggleText() {
  textShown_ = !textShown_;
  ApplyText();
}

void FPSView::ApplyText() {
  if (TextSource* t = Text.Get()) t->Owner().SetActive(textShown_);
}

void FPSView::Show() {
  GuiView::Show();
  ApplyText();  // showing the view does not switch the reading on
}

void FPSView::OnFrame() {
  GuiView::OnFrame();
  if (!Visible()) return;
  // The count passes 10 on the eleventh frame, so 11 frames in 0.22 seconds read as 50.
  if (++frameCount_ <= FramesPerReading) return;
  const float now = eng::Time::RealNow();
  const float elapsed = now - lastTime_;
  // Without elapsed time there is nothing to divide by: the old rate stays, but the count still
  // starts again.
  if (elapsed > 0) {
    const int fps = int(std::lround(float(frameCount_) / elapsed));
    // The text is touched only when the rounded rate changes.
    if (fps != FPS) {
      FPS = fps;
      if (TextSource* t = Text.Get()) t->SetInteger("fps", fps);
    }
  }
  frameCount_ = 0;
  lastTime_ = now;
}

void FPSView::Describe(eng::TypeBuilder<FPSView>& t) {
  t.Name("FPSView").Base<GuiView>();
  t.Field("Text", &FPSView::Text);
  t.Field("Button", &FPSView::Button);
  t.Runtime("FPS", &FPSView::FPS);
  t.Runtime("lastTime", &FPSView::lastTime_);
  t.Runtime("frameCount", &FPSView::frameCount_);
}

}  // namespace quarn
