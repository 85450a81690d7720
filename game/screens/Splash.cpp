/*
 * Covers the game with one endless routine started in OnStart, which checks each frame whether the
 * game is ready and swaps between covering and hiding.
 */
#include "game/screens/Splash.hpp"

#include "engine/coro/Awaitables.hpp"
#include "game/core/Game.hpp"

namespace quarn {

namespace {
bool GameReady() {
  return Game::HasInstance() && Game::Instance().Ready();
}
}  // namespace

void Splash::OnStart() {
  GuiView::OnStart();
  // Assigned pictures are kept; others are found by name, inactive ones too.
  if (!FirstSplash.Get()) FirstSplash = Owner().FindInTree("FirstSplash", eng::IncludeInactive::Yes);
  if (!SecondSplash.Get()) SecondSplash = Owner().FindInTree("SecondSplash", eng::IncludeInactive::Yes);
  StartRoutine(Run());
}

void Splash::Cover(bool second) {
  Show();
  if (eng::SceneObject* first = FirstSplash.Get()) first->SetActive(!second);
  if (eng::SceneObject* other = SecondSplash.Get()) other->SetActive(second);
  if (HasSequence("Intro")) PlaySingle("Intro");
}

eng::Routine Splash::Run() {
  Cover(false);
  for (;;) {
    while (!GameReady()) co_await eng::NextFrame{};
    // If the game stops being ready during Outro, the wait after Hide ends at once and the second
    // cover follows.
    if (HasSequence("Outro")) co_await PlayInRoutine("Outro");
    Hide();
    while (GameReady()) co_await eng::NextFrame{};
    Cover(true);
  }
}

void Splash::Describe(eng::TypeBuilder<Splash>& t) {
  t.Name("Splash").Base<GuiView>();
  t.Field("FirstSplash", &Splash::FirstSplash);
  t.Field("SecondSplash", &Splash::SecondSplash);
}

}  // namespace quarn
