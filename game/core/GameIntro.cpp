// The intro of a new player's first launch: the first section's cutscene plays under the cutscene
// frame, with the heroine and the dragon out of the way, and a skip ends it at once.
#include <memory>

#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "engine/seq/SeqSoundEvent.hpp"
#include "engine/seq/Sequence.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameCamera.hpp"
#include "game/effects/HeroineLook.hpp"
#include "game/gui/Gui.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/mechanics/Walker.hpp"
#include "game/screens/CutsceneFrame.hpp"
#include "game/world/TileMap.hpp"
#include "game/world/World.hpp"

namespace quarn {

namespace {
// The cutscene of a section: a sequence on one of its direct children.
eng::Sequence* CutsceneOf(const TileMap* section) {
  if (!section) return nullptr;
  for (eng::SceneObject* child : section->Owner().Children())
    if (eng::Sequence* s = child->Get<eng::Sequence>(); s && child->ActiveSelf()) return s;
  return nullptr;
}

CutsceneFrame* Frame() {
  return Gui::HasInstance() ? Gui::Views().Get<CutsceneFrame>("CutsceneFrame") : nullptr;
}

// The cutscene's stand-ins look like the character she plays.
void DressStandIns(const eng::SceneObject& section, const Digger* heroine) {
  const HeroineLook* look = heroine ? heroine->Owner().Get<HeroineLook>() : nullptr;
  if (!look) return;
  std::vector<HeroineLook*> standIns;
  section.GetAllInChildren<HeroineLook>(standIns, eng::IncludeInactive::Yes);
  for (HeroineLook* s : standIns) {
    s->Character = look->Character;
    s->HairStyle = look->HairStyle;
    s->Crown = look->Crown;
  }
}

// A skip cuts the sequence's sounds too, whether or not they were made to stop with it.
void StopWithSounds(eng::Sequence& sequence) {
  for (const auto& e : sequence.Events())
    if (auto* sound = dynamic_cast<eng::SeqSoundEvent*>(e.get())) sound->StopWithSequence = true;
  sequence.Stop();
}

// What the intro and the frame's skip action share: the action may outlive the routine.
struct IntroState {
  bool skipRequested = false;
  bool over = false;
};
}  // namespace

void Game::SetCutsceneActorsActive(bool active) {
  if (eng::SceneObject* dragon = Dragon.Get()) dragon->SetActive(active);
  if (quarn::Digger* digger = Digger.Get()) digger->Owner().SetActive(active);
}

eng::Routine Game::IntroCutscene() {
  TileMap* first = World::HasInstance() ? World::Instance().GetSection(0) : nullptr;
  eng::Sequence* sequence = CutsceneOf(first);
  if (!sequence) co_return;
  eng::Ref<eng::Sequence> sequenceRef = sequence;
  DressStandIns(first->Owner(), Digger.Get());
  SetCutsceneActorsActive(false);
  auto state = std::make_shared<IntroState>();
  if (Gui::HasInstance())
    Gui::Instance().RunOnReady([state] {
      CutsceneFrame* frame = Frame();
      if (!frame || state->over) return;
      frame->OnSkip = [state] { state->skipRequested = true; };
      frame->ShowAnimated();
    });

  sequence->Play();
  while ((sequence = sequenceRef.Get()) && sequence->IsPlaying() && !state->skipRequested)
    co_await eng::NextFrame{};
  if (state->skipRequested) {
    if (sequence) StopWithSounds(*sequence);
    if (quarn::GameCamera* camera = GameCamera.Get()) camera->Focus();
  }

  state->over = true;
  if (CutsceneFrame* frame = Frame(); frame && frame->Visible()) {
    frame->OnSkip = {};
    frame->HideAnimated();
  }
  SetCutsceneActorsActive(true);
  if (quarn::Digger* digger = Digger.Get())
    if (Walker* walker = digger->GetWalker()) walker->InstantGround();
  if (GameCamera) co_await GlideCameraOntoHeroine(4);
}

// The camera moves onto her slower than it follows her in play, until it rests (at least half a
// second, at most five).
eng::Routine Game::GlideCameraOntoHeroine(float slowdown) {
  if (quarn::GameCamera* camera = GameCamera.Get()) {
    camera->SmoothTime *= slowdown;
    camera->MaxSpeed /= slowdown;
  }
  const float start = eng::Time::Now();
  for (;;) {
    const quarn::GameCamera* camera = GameCamera.Get();
    if (!camera) co_return;
    const float waited = eng::Time::Now() - start;
    if (waited >= 5.0f || (camera->Stable() && waited >= 0.5f)) break;
    co_await eng::NextFrame{};
  }
  quarn::GameCamera& camera = *GameCamera.Get();
  camera.SmoothTime /= slowdown;
  camera.MaxSpeed *= slowdown;
}

}  // namespace quarn
