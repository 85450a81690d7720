/*
 * Runs the ending as a set of coroutines. DoEnding starts EndingRoutine, which hides the heroine,
 * plays the sequence, waits for the tower to sink, saves, waits for the play button and brings her
 * back. The chicken's run goes on alongside without being waited for. Sinking is a routine of its
 * own, so that the sequence's event or EndingRoutine can start it. The playback and sinking loops
 * both read the skipped flag that Skip sets.
 */
#include "game/enemies/Ending.hpp"

#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/core/GameInput.hpp"
#include "game/enemies/HazardContext.hpp"
#include "game/gui/Gui.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/progression/Characters.hpp"
#include "game/progression/SaveGame.hpp"
#include "game/screens/CutsceneFrame.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {
constexpr float kChickenRunOff = 100;

void SetInput(bool on) {
  if (GameInput::HasInstance()) GameInput::Instance().SetEnabled(on);
}
}  // namespace

void Ending::OnStart() {
  if (eng::SceneObject* outro = CharacterOutro.Get()) outro->SetActive(false);
}

void Ending::DoEnding() {
  if (endingRoutine.Running()) return;
  // Built once, so later changes to SinkDepth or SinkDuration have no effect on it.
  // SinkTowerRoutine takes its running time from the last key.
  if (sinkCurve.Empty()) sinkCurve = eng::Curve::EaseInOut(0, 0, SinkDuration, SinkDepth);
  endingRoutine = StartRoutine(EndingRoutine());
}

void Ending::SwapCharacter() {
  eng::SceneObject* outro = CharacterOutro.Get();
  if (outro)
    for (eng::SceneObject* child : outro->Children()) Owner().GetEngine().Destroy(*child);
  outroCharacter = SaveGame::Instance().CurrentCharacter();
}

eng::Routine Ending::EndingRoutine() {
  Digger* heroine = HazardContext::Heroine();
  // Has to come before the save switches to a new character further down, or the outro would
  // record the wrong one.
  SwapCharacter();
  StartRoutine(EscapeChickenRoutine());
  if (heroine) {
    heroine->DamageLink().HideInGameButtons();
    heroine->Armor = false;
  }
  co_await eng::NextFrame{};
  SetInput(false);
  // A blow still under way (a bomb may have made the kill) ends first: deactivating her would end its
  // routine before it lets go of her hammer, and the next run's swings would queue behind it.
  for (const float start = eng::Time::RealNow();
       heroine && heroine->Hitting() && eng::Time::RealNow() - start < 2;)
    co_await eng::NextFrame{};
  if (heroine) {
    // Both changes last through the whole outro and are undone together once the play button has
    // been pressed.
    heroine->Invulnerability = true;
    heroine->Owner().SetActive(false);
  }
  if (eng::SceneObject* outro = CharacterOutro.Get()) outro->SetActive(true);
  // Cleared before the skip button is offered, so a skip from an earlier ending cannot cut this
  // one short.
  skipped = false;
  ShowFrame(true);
  if (eng::ClipPlayer* seq = EndingSequence.Get()) {
    seq->Play();
    while (seq->IsPlaying() && !skipped) co_await eng::NextFrame{};
    if (skipped) seq->Stop();
  }
  // The sequence's event sinks the tower; without one (or when it was skipped) the ending sinks it.
  if (!sinkRoutine.Running() && (!EndingSequence || skipped)) SinkTower();
  while (sinkRoutine.Running()) co_await eng::NextFrame{};
  ShowFrame(false);
  SaveGame& save = SaveGame::Instance();
  save.SetWorldLevel(1);
  // Saved before the wait below, which lasts as long as the player leaves the screen open.
  save.Save(true);
  // The freed-character screen waits for its play button; the next run starts with another character.
  if (heroine) {
    auto played = std::make_shared<bool>(false);  // the button may outlive this routine
    if (heroine->DamageLink().ShowFreeCharacter([played] { *played = true; }))
      while (!*played) co_await eng::NextFrame{};
  }
  if (Characters::HasInstance()) save.SetCurrentCharacter(Characters::Instance().ChooseNewCharacter());
  SetInput(true);
  if (heroine) heroine->DamageLink().HideFreeCharacter();
  if (heroine) {
    heroine->Owner().SetActive(true);
    heroine->Invulnerability = false;
    if (!heroine->DamageLink().ShowLoseView()) heroine->DamageLink().Restart(false);
  }
}

eng::Routine Ending::EscapeChickenRoutine() {
  WorldObject* chicken = World::HasInstance() ? World::Instance().GameLink().LiveChicken() : nullptr;
  if (!chicken) co_return;
  // The chicken may be destroyed while this routine is suspended, so the ref is read again after
  // each frame.
  eng::Ref<WorldObject> ref = chicken;
  chicken->SetEnabled(false);
  Walker* walker = chicken->Walker.Get();
  // With the walker off, this routine alone sets the position; the walker still supplies the
  // speed.
  if (walker) walker->SetEnabled(false);
  if (eng::Animator* a = chicken->Owner().GetInChildren<eng::Animator>(eng::IncludeInactive::Yes)) {
    a->SetFloat(eng::NameId("velocity"), 1);
    a->SetBool(eng::NameId("moving"), true);
    a->SetTrigger(eng::NameId("move"));
  }
  const float speed = walker ? walker->MoveSpeed : 2;
  while (WorldObject* c = ref.Get()) {
    eng::Transform& t = c->Owner().GetTransform();
    // From x = 0 at the fallback speed of 2 the run takes 50 seconds.
    if (t.Position().x >= kChickenRunOff) break;
    t.SetPosition(t.Position() + eng::Vec3{speed * eng::Time::Delta(), 0, 0});
    co_await eng::NextFrame{};
  }
  if (WorldObject* c = ref.Get()) c->Owner().SetActive(false);
}

// The cutscene frame, when the GUI has one, offers to skip the outro; without it the outro just plays.
void Ending::ShowFrame(bool show) {
  CutsceneFrame* frame = Gui::HasInstance() ? Gui::Views().Get<CutsceneFrame>("CutsceneFrame") : nullptr;
  if (!frame) return;
  if (!show) {
    frame->OnSkip = {};
    frame->HideAnimated();
    return;
  }
  // The frame may call this after the ending is gone, so it holds a ref and checks it instead of
  // capturing a bare pointer.
  frame->OnSkip = [self = eng::Ref<Ending>(this)] {
    if (Ending* ending = self.Get()) ending->Skip();
  };
  frame->ShowAnimated();
}

void Ending::Skip() {
  if (Running()) skipped = true;
}

void Ending::SinkTower() {
  // Without this check the sequence's event and EndingRoutine could each start a sink, and the
  // tower would go down twice as far.
  if (sinkRoutine.Running()) return;
  sinkRoutine = StartRoutine(SinkTowerRoutine());
}

eng::Routine Ending::SinkTowerRoutine() {
  // These are raw pointers kept across frames, so whatever is listed must stay alive until the
  // routine ends.
  sinking.clear();
  for (const auto& r : TowerSinks)
    if (eng::SceneObject* o = r.Get()) sinking.push_back(o);
  const TileMap* own = Owner().GetInParents<TileMap>();
  if (World::HasInstance())
    for (const auto& r : World::Instance().Sections)
      if (TileMap* map = r.Get()) {
        map->DontDestroy = true;
        // The section that holds this ending is left out here; it sinks only if TowerSinks names
        // it.
        if (map != own) sinking.push_back(&map->Owner());
      }
  const float start = eng::Time::Now();
  const float duration = sinkCurve.LastKeyTime();
  float previous = sinkCurve.Evaluate(0);
  while (eng::Time::Now() - start < duration) {
    // A skip takes the tower to the bottom of its sink at once.
    const float a = sinkCurve.Evaluate(skipped ? duration : eng::Time::Now() - start);
    // Objects move by the change in depth, which keeps their own starting heights: when the curve
    // goes from 10 to 12, each one drops by 2.
    for (eng::SceneObject* o : sinking) {
      eng::Transform& t = o->GetTransform();
      t.SetPosition(t.Position() - eng::Vec3{0, a - previous, 0});
    }
    previous = a;
    if (skipped) break;
    co_await eng::NextFrame{};
  }
  // Only the children are switched off; the sunk objects themselves stay active.
  for (eng::SceneObject* o : sinking)
    for (eng::SceneObject* child : o->Children()) child->SetActive(false);
}

void Ending::Describe(eng::TypeBuilder<Ending>& t) {
  t.Name("Ending").Base<eng::Component>();
  t.Field("EndingSequence", &Ending::EndingSequence);
  t.Field("TowerSinks", &Ending::TowerSinks);
  t.Field("SinkDepth", &Ending::SinkDepth);
  t.Field("SinkDuration", &Ending::SinkDuration);
  t.Field("CharacterOutro", &Ending::CharacterOutro);
}

}  // namespace quarn
