#pragma once
#include "engine/object/Ref.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

class GuiButton;
class TextSource;

// A frame-rate counter in the corner for developers: its button shows or hides the reading, which is
// measured over every 11 frames of real time while the view shows. It does not take the back key: it
// stays over whatever screen is open and lets the key through to it.
class FPSView : public eng::ComponentOf<FPSView, GuiView> {
 public:
  static constexpr int FramesPerReading = 10;  // a reading is taken after more than this many frames

  eng::Ref<TextSource> Text;
  eng::Ref<GuiButton> Button;
  int FPS = 0;  // the frame rate shown

  bool TextShown() const { return textShown_; }
  void ToggleText();

  void Show() override;
  void OnFrame() override;
  static void Describe(eng::TypeBuilder<FPSView>& t);

 protected:
  void OnStart() override;

 private:
  void ApplyText();

  float lastTime_ = 0;
  int frameCount_ = 0;
  bool textShown_ = false;
};

}  // namespace quarn
