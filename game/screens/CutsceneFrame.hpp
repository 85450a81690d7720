#pragma once
#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/gui/GuiButton.hpp"
#include "game/gui/GuiView.hpp"

namespace quarn {

// The frame over a cutscene: dark bars above and below and a skip button. A first press shows the hint
// that a second one skips, for SkipWaitTime seconds of real time; a second press while the hint shows
// skips (OnSkip, set by whoever shows the frame); a press after the hint went shows it again. The back
// key presses the skip button.
class CutsceneFrame : public eng::ComponentOf<CutsceneFrame, GuiView> {
 public:
  float SkipWaitTime = 4;
  Action OnSkip;

  GuiButton* SkipButton() const { return skipButton_.Get(); }
  eng::SceneObject* SkipText() const { return skipText_.Get(); }
  bool HintShown() const;

  void Show() override;
  bool OnMenuButton() override;
  bool HandlesMenuButton() override { return Visible(); }

  static void Describe(eng::TypeBuilder<CutsceneFrame>& t);

 protected:
  void Setup() override;

 private:
  void Build();
  void SkipPressed();
  eng::Routine SkipRoutine();

  eng::Ref<GuiButton> skipButton_;
  eng::Ref<eng::SceneObject> skipText_;
  eng::RoutineHandle skipRoutine_;
  bool built_ = false;
};

}  // namespace quarn
