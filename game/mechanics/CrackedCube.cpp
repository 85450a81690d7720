#include "game/mechanics/CrackedCube.hpp"

#include "engine/anim/ClipPlayer.hpp"
#include "engine/audio/SoundSource.hpp"
#include "engine/coro/Awaitables.hpp"
#include "game/mechanics/Breakable.hpp"

namespace quarn {

void CrackedCube::Initialize() {
  WorldObject::Initialize();
  // The crack clip starts in a fixed step; bind it while the section is set up.
  if (eng::ClipPlayer* clip = Owner().Get<eng::ClipPlayer>()) clip->Prepare();
}

void CrackedCube::OnSteppedOn(WorldObject* stepper) {
  // Walkers report every step they stand here; only the first starts the crack.
  if (breaking_ || !Owner().ActiveInTree()) return;
  StartRoutine(AutoBreakRoutine(eng::Ref<WorldObject>(stepper)));
}

eng::Routine CrackedCube::AutoBreakRoutine(eng::Ref<WorldObject> breaker) {
  if (breaking_) co_return;
  breaking_ = true;
  if (eng::ClipPlayer* clip = Owner().Get<eng::ClipPlayer>()) clip->Play();
  if (eng::SoundSource* s = CrackingAudio.Get()) s->Play();
  if (eng::ParticleEmitter* p = CrackingParticles.Get()) p->Play();
  co_await eng::Seconds(BreakDelay);
  if (eng::SoundSource* s = CrackingAudio.Get()) s->Stop();
  // The stepper is the breaker: the heroine earns the floor it gave way under.
  if (quarn::Breakable* b = Breakable.Get()) b->Break({}, breaker.Get());
}

void CrackedCube::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) {
  if (eng::SoundSource* s = CrackingAudio.Get()) s->Stop();
  WorldObject::OnHit(direction, hitter, medium);
}

void CrackedCube::Describe(eng::TypeBuilder<CrackedCube>& t) {
  t.Name("CrackedCube").Base<WorldObject>();
  t.Field("BreakDelay", &CrackedCube::BreakDelay);
  t.Field("CrackingAudio", &CrackedCube::CrackingAudio);
  t.Field("CrackingParticles", &CrackedCube::CrackingParticles);
  t.Runtime("breaking", &CrackedCube::breaking_);
}

}  // namespace quarn
