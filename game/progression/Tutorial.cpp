/*
 * Starts a looping coroutine when the heroine enters a trigger volume. Each pass picks one swipe
 * hint from the tiles around her and awaits a nested routine that waits, then plays that hint in
 * the tutorial view. Leaving the volume sets TutorialComplete in SaveGame, and the loop ends when
 * it next reads that flag. Both routines share heroine_ and read it again after each wait, because
 * she may be gone by then.
 */
#include "game/progression/Tutorial.hpp"

#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameTime.hpp"
#include "game/gui/Gui.hpp"
#include "game/mechanics/Coin.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/world/World.hpp"

namespace quarn {

bool Tutorial::IsHeroine(const eng::Collider& other) {
  if (!Game::HasInstance()) return false;
  const Digger* heroine = Game::Instance().Digger.Get();
  if (!heroine) return false;
  // Climbs from the collider's object through its parents, so a collider on a child of the heroine
  // counts as her.
  for (const eng::SceneObject* o = &other.Owner(); o; o = o->Parent())
    if (o == &heroine->Owner()) return true;
  return false;
}

GuiView* Tutorial::View() {
  return Gui::HasInstance() ? Gui::Views().Get("TutorialView") : nullptr;
}

void Tutorial::OnTriggerEnter(eng::Collider& other) {
  // A second enter while the routine still runs must not start another loop driving the same view.
  if (!IsHeroine(other) || routine_.Running()) return;
  routine_ = StartRoutine(TutorialRoutine());
}

void Tutorial::OnTriggerExit(eng::Collider& other) {
  if (!IsHeroine(other)) return;
  SaveGame::Instance().SetTutorialComplete(true);
  if (Game::HasInstance()) Game::Instance().ShowInGameButtons();
}

bool Tutorial::PathDown(WorldObject& wo, Coord direction) {
  World& world = World::Instance();
  Coord c = wo.Coord;
  for (;;) {
    c = c + direction;
    if (!world.IsCoordValid(c)) return false;
    WorldObject* side = world.GetTile(c);
    WorldObject* below = world.GetTile(world.NormalizeCoord(c + Coord::Down));
    // The side tile is tested before the floor under it, so a way down behind an unbreakable tile
    // does not count. With a solid floor one cell over and a breakable one two cells over, the
    // second step returns true.
    if (side && !side->BreakableBy(&wo)) return false;
    if (!below || below->BreakableBy(&wo)) return true;
  }
}

std::string Tutorial::HintFor(Digger& heroine, float& wait) {
  World& world = World::Instance();
  WorldObject* above = world.GetTile(world.NormalizeCoord(heroine.Coord + Coord::Up));
  WorldObject* below = world.GetTile(world.NormalizeCoord(heroine.Coord + Coord::Down));
  // The full wait is the default; only the upward hint sets it to 0.
  wait = HintWait;
  if (above && above->Owner().Get<Coin>()) {
    wait = 0;
    return "SwipeUp";
  }
  if (below && below->BreakableBy(&heroine)) return "SwipeDown";
  if (PathDown(heroine, Coord::Right)) return "SwipeRight";
  if (PathDown(heroine, Coord::Left)) return "SwipeLeft";
  return {};
}

eng::Routine Tutorial::TutorialRoutine() {
  Game& game = Game::Instance();
  while (!game.Ready() || !game.Digger.Get() || !game.Digger->Owner().ActiveInTree())
    co_await eng::NextFrame{};
  if (GuiView* view = View()) view->ShowAnimated();
  heroine_ = game.Digger.Get();
  for (;;) {
    Digger* heroine = heroine_.Get();
    if (SaveGame::Instance().TutorialComplete() || !heroine) {
      // Both endings, completion and a lost heroine, pass through here, so neither leaves the view
      // showing.
      GameTime::NormalSpeed(SlowMoPriority::Game);
      if (GuiView* view = View()) view->HideAnimated();
      co_return;
    }
    const Walker* walker = heroine->GetWalker();
    // In the air her cell is still changing, so the hint stops and none is chosen until she lands.
    if (walker && !walker->IsGrounded) {
      if (GuiView* view = View()) view->StopCurrentSequence();
      co_await eng::NextFrame{};
      continue;
    }
    float wait = 0;
    const std::string hint = World::HasInstance() ? HintFor(*heroine, wait) : std::string();
    // Without a hint the loop must still yield a frame, or it would spin here forever.
    if (hint.empty())
      co_await eng::NextFrame{};
    else
      co_await TutorialSequence(wait, hint);
  }
}

eng::Routine Tutorial::TutorialSequence(float wait, std::string name) {
  GuiView* view = View();
  if (view && !view->IsPlayingSequence(name)) view->StopCurrentSequence();
  Digger* heroine = heroine_.Get();
  if (!heroine) co_return;
  const Coord startCoord = heroine->Coord;
  const float startTime = eng::Time::RealNow();
  // At least one frame passes, so a hint without a wait does not spin within the frame.
  do {
    co_await eng::NextFrame{};
  } while (eng::Time::RealNow() - startTime < wait && heroine_.Get() && heroine_->Coord == startCoord);
  // If she moved during the wait, the hint no longer fits; returning lets the loop choose again
  // from her new cell.
  if (!heroine_.Get() || heroine_->Coord != startCoord) co_return;
  if ((view = View()) && !view->IsPlayingSequence(name)) view->Play(name);
}

void Tutorial::Describe(eng::TypeBuilder<Tutorial>& t) {
  t.Name("Tutorial").Base<eng::Component>();
}

}  // namespace quarn
