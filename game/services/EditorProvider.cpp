/*
 * Imitates ads with a timed card that covers the screen. ShowCard runs as a routine that checks
 * keys and elapsed time each frame, End records the answer, and RunGui paints the card while
 * showing_ is set. The outcome is reported through the same flags and reward that the base class
 * offers every provider.
 */
#include "game/services/EditorProvider.hpp"

#include "engine/coro/Awaitables.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Graphics.hpp"

namespace quarn {

EditorProvider::EditorProvider(eng::Engine& engine) : AdProvider(engine) {
  // Drawn after the world and the GUI, over everything; the flag keeps a replaced provider quiet.
  engine.GetGraphics().AddDrawer(1000, [alive = alive_, this] {
    if (*alive) RunGui();
  });
}

EditorProvider::~EditorProvider() {
  *alive_ = false;
}

// The first answer wins: later ones are ignored until ShowCard starts another card.
void EditorProvider::End(Outcome outcome) {
  if (!showing_ || ended_) return;
  outcome_ = outcome;
  ended_ = true;
}

void EditorProvider::ReadKeys() {
  const eng::Input& input = engine_.GetInput();
  // Tested before Escape, so pressing both in one frame counts as watched.
  if (input.GetKeyDown(eng::Key::Enter) || input.GetKeyDown(eng::Key::Space)) End(Outcome::Watched);
  if (input.GetKeyDown(eng::Key::Escape)) End(Outcome::Skipped);
}

eng::Routine EditorProvider::ShowCard() {
  showing_ = true;
  ended_ = false;
  outcome_ = Outcome::Watched;
  shownAt_ = engine_.RealTime();
  while (!ended_) {
    // Waiting first keeps the key press that asked for the ad from ending the card in the same
    // frame.
    co_await eng::NextFrame{};
    ReadKeys();
    if (engine_.RealTime() - shownAt_ >= CardSeconds) End(Outcome::Watched);
  }
  showing_ = false;
  // A skipped or failed card leaves the reward as it was, which is false after a call through
  // _ShowVideo.
  if (outcome_ == Outcome::Watched) {
    ShowedIS = ShowedVR = true;
    SetGotReward(true);
  }
}

eng::Routine EditorProvider::_ShowInterstitial() {
  ShowedIS = false;
  if (interstitials_ > 0) --interstitials_;
  co_await ShowCard();
}

eng::Routine EditorProvider::_ShowVideo() {
  ShowedVR = false;
  SetGotReward(false);
  // With no videos left, the routine ends at once with the reward already cleared, so the request
  // counts as failed.
  if (videos_ <= 0) co_return;
  --videos_;
  co_await ShowCard();
}

void EditorProvider::RunGui() {
  if (!showing_) return;
  const int w = engine_.ScreenWidth(), h = engine_.ScreenHeight();
  eng::OrthoView view;
  view.orthoSize = float(h) * 0.5f;  // one world unit per pixel
  view.viewportWidth = w;
  view.viewportHeight = h;
  view.clear = false;
  eng::DrawList& list = engine_.GetGraphics().Stage(eng::Graphics::Gui).list;
  const int v = list.AddView(view);
  const eng::DrawStyle magenta{eng::Rgba{255, 0, 255, 255}, 1000, 0};
  eng::TextStyle ink;
  ink.align = eng::TextAlign::Center;
  ink.size = 40;
  list.FillRect(v, {0, 0}, {float(w), float(h)}, magenta);
  list.Text(v, CardText, {0, float(h) * 0.1f}, ink, 1001);
  const double left = std::max(0.0, CardSeconds - (engine_.RealTime() - shownAt_));
  // Adding 0.999 rounds up to whole seconds: 2.4 s left gives int(3.399), shown as 3, and exactly
  // 0 stays 0.
  const std::string hint = "Watched: Enter   Skip: Esc   (" + std::to_string(int(left + 0.999)) + ")";
  ink.size = 24;
  list.Text(v, hint, {0, -float(h) * 0.05f}, ink, 1001);
}

}  // namespace quarn
