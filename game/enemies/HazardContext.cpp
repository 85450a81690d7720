/*
 * Static helpers that quietly do nothing when the heroine, sound or effect is absent, so the
 * callers need no checks of their own.
 */
#include "game/enemies/HazardContext.hpp"

#include "game/mechanics/Digger.hpp"
#include "game/mechanics/MechanicsLinks.hpp"

namespace quarn {

Digger* HazardContext::Heroine() {
  return MechanicsLinks::TheDigger();
}

bool HazardContext::IsHeroine(const WorldObject* wo) {
  // Without the null test, a null wo would count as the heroine whenever there is none.
  return wo && wo == Heroine();
}

void HazardContext::Mission(MissionType type) {
  if (Digger* d = Heroine()) d->DamageLink().UpdateMission(type);
}

void HazardContext::Play(const eng::Ref<DiggerSound>& sound) {
  if (DiggerSound* s = sound.Get()) s->Play();
}

void HazardContext::Stop(const eng::Ref<DiggerSound>& sound) {
  if (DiggerSound* s = sound.Get()) s->Stop();
}

void HazardContext::Play(const eng::Ref<eng::ParticleEmitter>& effect) {
  if (eng::ParticleEmitter* e = effect.Get()) e->Play();
}

}  // namespace quarn
