/*
 * Polls on the fixed step until the heroine's section equals that of WO, then starts one routine
 * that does the rest: delay, flash, animation, sound and the wait for the end.
 */
#include "game/gui/DelayedAnimation.hpp"

#include "engine/anim/ClipPlayer.hpp"
#include "engine/audio/SoundSource.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "game/core/Game.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

void DelayedAnimation::OnStart() {
  if (eng::SceneObject* flash = FlashSkewer.Get()) flash->SetActive(false);
}

// False while the object, the game or the digger is absent, so OnFixedStep simply asks again on
// the next step.
bool DelayedAnimation::HeroineInSection() const {
  const WorldObject* wo = WO.Get();
  if (!wo || !Game::HasInstance()) return false;
  const Digger* digger = Game::Instance().Digger.Get();
  return digger && digger->Coord.Section == wo->Coord.Section;
}

void DelayedAnimation::OnFixedStep() {
  if (started_ || !HeroineInSection()) return;
  // Never cleared, so leaving the section and coming back starts nothing more.
  started_ = true;
  routine_ = StartRoutine(Run());
}

eng::Routine DelayedAnimation::Run() {
  co_await eng::Seconds(Owner().GetEngine().SharedRandom().Float(0.0f, MaxDelay));
  if (eng::SceneObject* flash = FlashSkewer.Get()) flash->SetActive(true);
  eng::ClipPlayer* animation = Animation.Get();
  if (animation) animation->Play();
  if (eng::SoundSource* clip = Clip.Get()) clip->Play();
  // The ref is read anew at each check, so an empty one ends the wait instead of blocking it.
  co_await eng::Until([this] { return !Animation || !Animation->IsPlaying(); });
  finished_ = true;
}

void DelayedAnimation::Describe(eng::TypeBuilder<DelayedAnimation>& t) {
  t.Name("DelayedAnimation").Base<eng::Component>();
  t.Field("Animation", &DelayedAnimation::Animation);
  t.Field("FlashSkewer", &DelayedAnimation::FlashSkewer);
  t.Field("WO", &DelayedAnimation::WO);
  t.Field("Clip", &DelayedAnimation::Clip);
}

}  // namespace quarn
