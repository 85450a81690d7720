#include "game/enemies/HazardContext.hpp"

#include "game/mechanics/Digger.hpp"
#include "game/mechanics/MechanicsLinks.hpp"

namespace quarn {

Digger* HazardContext::Heroine() {
  return MechanicsLinks::TheDigger();
}

bool HazardContext::IsHeroine(const WorldObject* wo) {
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

void HazardContext::Play(const eng::Ref<DiggerParticles>& effect) {
  if (DiggerParticles* e = effect.Get()) e->Play();
}

}  // namespace quarn
