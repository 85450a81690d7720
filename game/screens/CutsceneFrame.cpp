#include "game/screens/CutsceneFrame.hpp"

#include "engine/coro/Awaitables.hpp"
#include "game/gui/FlipIfRTL.hpp"
#include "game/gui/Gui.hpp"
#include "game/screens/ScreenBuilder.hpp"

namespace quarn {

namespace {
constexpr eng::Rgba Bar{0, 0, 0, 215};
constexpr eng::Rgba HintPlate{20, 18, 30, 200};
constexpr eng::Rgba White{255, 255, 255, 255};
constexpr eng::Rgba SkipColor{78, 121, 191, 255};
constexpr float BarHeight = 1.6f;
constexpr float ScreenHeight = 16;
}  // namespace

void CutsceneFrame::Setup() {
  if (!built_) Build();
  GuiView::Setup();
  if (eng::SceneObject* hint = skipText_.Get()) hint->SetActive(false);
}

void CutsceneFrame::Build() {
  built_ = true;
  eng::SceneObject& o = Owner();
  // The bars reach past the sides of any screen: the view's box is narrower than a wide screen.
  ScreenBuilder::Panel(o, "TopBar", {0, (ScreenHeight - BarHeight) * 0.5f, 2}, {20, BarHeight}, Bar);
  ScreenBuilder::Panel(o, "BottomBar", {0, -(ScreenHeight - BarHeight) * 0.5f, 2}, {20, BarHeight}, Bar);
  eng::SceneObject& hint = ScreenBuilder::Object(o, "SkipText", {0, -5.75f, 0});
  ScreenBuilder::Panel(hint, "Plate", {0, 0, 1}, {7.4f, 0.9f}, HintPlate);
  ScreenBuilder::Text(hint, "Hint", {0, 0, 0}, "UI.SkipAgain", 0.42f, White, 7.0f);
  skipText_ = &hint;
  // Skip sits in the corner where a line of text ends: bottom right, or bottom left in Arabic.
  eng::SceneObject& corner = ScreenBuilder::Object(o, "SkipCorner");
  corner.Add<FlipIfRTL>();
  skipButton_ =
      &ScreenBuilder::Button(corner, "SkipButton", {2.7f, -7.2f, -1}, {2.6f, 1.0f}, "UI.Skip", SkipColor);
  skipButton_->Click = [this] { SkipPressed(); };
}

bool CutsceneFrame::HintShown() const {
  const eng::SceneObject* hint = skipText_.Get();
  return hint && hint->ActiveSelf();
}

void CutsceneFrame::SkipPressed() {
  if (!HintShown()) {
    if (skipRoutine_.Running()) StopRoutine(skipRoutine_);
    skipRoutine_ = StartRoutine(SkipRoutine());
    return;
  }
  if (skipRoutine_.Running()) StopRoutine(skipRoutine_);
  if (eng::SceneObject* hint = skipText_.Get()) hint->SetActive(false);
  if (OnSkip) OnSkip();
}

// The hint waits in real time: a cutscene may run with the game's clock slowed or stopped.
eng::Routine CutsceneFrame::SkipRoutine() {
  if (eng::SceneObject* hint = skipText_.Get()) hint->SetActive(true);
  co_await eng::RealSeconds(SkipWaitTime);
  if (eng::SceneObject* hint = skipText_.Get()) hint->SetActive(false);
}

void CutsceneFrame::Show() {
  GuiView::Show();
  // Showing switches every part on; the hint waits for a first press.
  if (eng::SceneObject* hint = skipText_.Get(); hint && !skipRoutine_.Running()) hint->SetActive(false);
  if (Gui::HasInstance()) Gui::Instance().UpdateFocus(skipButton_.Get(), false);
}

bool CutsceneFrame::OnMenuButton() {
  if (GuiButton* b = skipButton_.Get(); b && b->Click) b->Click();
  return true;
}

void CutsceneFrame::Describe(eng::TypeBuilder<CutsceneFrame>& t) {
  t.Name("CutsceneFrame").Base<GuiView>();
  t.Field("SkipWaitTime", &CutsceneFrame::SkipWaitTime);
}

}  // namespace quarn
