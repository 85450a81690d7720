/*
 * Takes a struck object apart and can put it together again. Break frees the grid cell and stops
 * the components at once, then BreakRoutine waits out the flash before EndBreak throws the debris
 * and hides the parts. Where there is an animator, the limbs change from posed to physical bodies,
 * and a routine watches how far they fly. Unbreak goes back through SetParts and DisableRagdoll,
 * with broken_ guarding both directions against a repeated call.
 */
#include "game/mechanics/Breakable.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/assets/Cloner.hpp"
#include "engine/audio/SoundSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Renderer.hpp"
#include "game/mechanics/Digger.hpp"
#include "game/world/World.hpp"
#include "game/world/WorldGameLink.hpp"
#include "game/world/WorldObject.hpp"

namespace quarn {

namespace {
constexpr float kRagdollReach = 1000;
const char* const kWeaponRoot = "Joitn_Weapon_root";
}  // namespace

// Break and Unbreak call this themselves, so they also work on an object whose OnStart has not run
// yet.
void Breakable::FindWo() {
  wo_ = Owner().Get<WorldObject>();
}

eng::BoxCollider* Breakable::Collider() const {
  WorldObject* wo = wo_.Get();
  return wo ? wo->Collider.Get() : nullptr;
}

eng::Animator* Breakable::Animator() const {
  return Owner().GetInChildren<eng::Animator>(eng::IncludeInactive::Yes);
}

void Breakable::SetColliderEnabled(bool on) const {
  if (eng::BoxCollider* c = Collider()) c->SetEnabled(on);
}

void Breakable::OnStart() {
  FindWo();
  eng::Animator* a = Animator();
  // Limbs start at rest under a running animator; with a disabled one, the bodies stay as they
  // were set up.
  if (a && a->Enabled()) DisableRagdoll(&a->Owner(), a);
}

void Breakable::Break(eng::Vec3 direction, WorldObject* breaker) {
  if (broken_) return;
  // Set before anything else is called, so a Break coming in through NotifyBreak or during the
  // flash returns at once.
  broken_ = true;
  FindWo();
  WorldObject* wo = wo_.Get();
  // Sent only for a Digger's break, and before RemoveCoord, so the listener still sees the object
  // in place.
  if (Digger* digger = dynamic_cast<Digger*>(breaker); digger && wo)
    digger->GameLink().NotifyBreak(*wo, direction);
  SetColliderEnabled(false);
  // Read once, ahead of the calls that disable the object, so the sound and the choice of routine
  // below agree.
  bool active = Owner().ActiveInTree();
  if (eng::SoundSource* s = BreakAudio.Get(); s && active) s->Play();
  if (wo) {
    wo->RemoveCoord();
    wo->DisableWithComponents();
  }
  // An object that is inactive in the tree skips the flash: its parts are switched right away, and
  // EndBreak plays no debris for it.
  if (active)
    StartRoutine(BreakRoutine(direction));
  else
    EndBreak(direction);
  // The limbs fly off without waiting for the flash to end.
  if (eng::Animator* a = Animator()) EnableRagdoll(&a->Owner(), direction, a);
}

eng::Routine Breakable::BreakRoutine(eng::Vec3 direction) {
  co_await Flash();
  EndBreak(direction);
}

eng::Routine Breakable::Flash() {
  // With no frames or no ramp name there is no wait, and BreakRoutine goes on to EndBreak.
  if (!BeginFlash()) co_return;
  co_await eng::Frames(FlashFrames);
  EndFlash();
}

bool Breakable::BeginFlash() {
  if (FlashFrames <= 0 || FlashRamp.empty()) return false;
  const int ramp = Owner().GetEngine().GetGraphics().Textures().Find(FlashRamp);
  // A ramp texture that is not found (0) sets no override, yet the flag still holds and the frames
  // are still waited.
  flashing_ = true;
  for (const auto& r : FlashOnBreak)
    if (eng::Renderer* renderer = r.Get(); renderer && ramp) renderer->Overrides.SetTexture(lightRamp_, ramp);
  return true;
}

void Breakable::EndFlash() {
  for (const auto& r : FlashOnBreak)
    if (eng::Renderer* renderer = r.Get()) renderer->Overrides.Remove(lightRamp_);
  flashing_ = false;
}

// A direction equal to none of the four, such as the zero vector Chicken passes when it breaks
// itself, ends at BreakParticles. So does a side that has no emitter of its own.
eng::ParticleEmitter* Breakable::ChooseBreakParticles(eng::Vec3 direction) const {
  if (direction == eng::Vec3::Right() && RightBreakParticles) return RightBreakParticles.Get();
  if (direction == eng::Vec3::Left() && LeftBreakParticles) return LeftBreakParticles.Get();
  if (direction == eng::Vec3::Up() && UpBreakParticles) return UpBreakParticles.Get();
  if (direction == eng::Vec3::Down() && DownBreakParticles) return DownBreakParticles.Get();
  return BreakParticles.Get();
}

void Breakable::EndBreak(eng::Vec3 direction) {
  eng::ParticleEmitter* p = ChooseBreakParticles(direction);
  if (p && Owner().ActiveInTree()) {
    // Unbreak leaves the owner of BreakParticles inactive, so it has to be switched on before
    // Play.
    p->Owner().SetActive(true);
    p->Play();
  }
  // The parts go only now, which keeps them visible during the flash.
  SetParts(false);
}

// One walk serves both ways: false hides, shrinks and stops, true undoes it. Shrunk parts come
// back at scale 1, not at a remembered scale, so ScaleOnBreak is meant for parts whose normal
// scale is 1. A lost entry is logged and the rest are still handled.
void Breakable::SetParts(bool intact) {
  for (const auto& r : DisableOnBreak) {
    if (eng::SceneObject* o = r.Get())
      o->SetActive(intact);
    else
      eng::Log::Error("Null object in DisableOnBreak on " + Owner().Name(), this);
  }
  for (const auto& r : ScaleOnBreak) {
    if (eng::SceneObject* o = r.Get())
      o->GetTransform().SetLocalScale(intact ? eng::Vec3{1, 1, 1} : eng::Vec3{});
    else
      eng::Log::Error("Null object in ScaleOnBreak on " + Owner().Name(), this);
  }
  for (const auto& r : StopOnBreak)
    if (eng::ParticleEmitter* p = r.Get()) p->SetEmitting(intact);
}

void Breakable::RagdollBodies(eng::SceneObject& root, std::vector<eng::Body*>& out) const {
  root.GetAllInChildren(out, eng::IncludeInactive::Yes);
  // The body that carries the object itself through trigger contacts is not a limb.
  std::erase_if(out, [this](eng::Body* b) { return &b->Owner() == &Owner(); });
}

void Breakable::EnableRagdoll(eng::SceneObject* root, eng::Vec3 direction, eng::Animator* controller) {
  // An enabled animator and freed bodies would both move the limbs, so the animator is switched
  // off first.
  if (controller) controller->SetEnabled(false);
  SetColliderEnabled(false);
  // Without a root, only the animator and the box collider have been switched.
  if (!root) return;
  std::vector<eng::Body*> bodies;
  RagdollBodies(*root, bodies);
  eng::Engine& engine = Owner().GetEngine();
  int ragdoll = engine.LayerFromName("Ragdoll");
  eng::Random& rng = engine.SharedRandom();
  for (size_t i = 0; i < bodies.size(); ++i) {
    eng::Body& b = *bodies[i];
    eng::SceneObject& o = b.Owner();
    if (eng::Collider* c = o.Get<eng::Collider>()) c->SetEnabled(true);
    // When there is no Ragdoll layer, the limbs keep their own.
    if (ragdoll >= 0) o.SetLayer(ragdoll);
    b.SetKinematic(false);
    b.DetectCollisions = true;
    b.Velocity = {};
    // For a blow to the right the sum is one part right, one up and four back, so the limbs fly
    // mainly along Back. The factor is drawn anew for each body, which scatters them.
    b.AddImpulse((direction + eng::Vec3::Up() + eng::Vec3::Back() * 4) * rng.Range(2.0f, 3.0f));
    b.AngularVelocity = rng.UnitVector() * 0.5f;
    if (o.Name() == kWeaponRoot) {
      // Adds to the first impulse, for a combined factor of 4 to 6, while the spin is replaced by
      // one ten times as fast.
      b.AddImpulse((direction + eng::Vec3::Up() + eng::Vec3::Back() * 4) * rng.Range(2.0f, 3.0f));
      b.AngularVelocity = rng.UnitVector() * 5.0f;
    }
    // Only the first body found is watched; switching its object off later takes the objects below
    // it along.
    if (i == 0 && o.ActiveInTree())
      checkRagdollDistanceRoutine_ = StartRoutine(CheckRagdollDistance(eng::Ref<eng::SceneObject>(&o)));
  }
}

eng::Routine Breakable::CheckRagdollDistance(eng::Ref<eng::SceneObject> root) {
  eng::Vec3 start = root ? root->GetTransform().Position() : eng::Vec3{};
  // The reference is looked up again each frame, so the loop also ends when the limb is destroyed
  // in flight.
  while (eng::SceneObject* o = root.Get()) {
    if ((o->GetTransform().Position() - start).Length() >= kRagdollReach) break;
    co_await eng::NextFrame{};
  }
  if (eng::SceneObject* o = root.Get()) o->SetActive(false);
  checkRagdollDistanceRoutine_ = {};
}

void Breakable::DisableRagdoll(eng::SceneObject* root, eng::Animator* controller) {
  if (!Owner().ActiveSelf()) Owner().SetActive(true);
  if (controller) controller->SetEnabled(true);
  SetColliderEnabled(true);
  if (root) {
    std::vector<eng::Body*> bodies;
    RagdollBodies(*root, bodies);
    for (eng::Body* b : bodies) {
      // Resting limbs have no collider and detect no collisions, which leaves contact to the
      // object's own box collider.
      if (eng::Collider* c = b->Owner().Get<eng::Collider>()) c->SetEnabled(false);
      b->SetKinematic(true);
      b->DetectCollisions = false;
    }
  }
  // A watcher left from the last break could otherwise switch the limb off after the object has
  // come back.
  if (checkRagdollDistanceRoutine_.Running()) StopRoutine(checkRagdollDistanceRoutine_);
  checkRagdollDistanceRoutine_ = {};
}

void Breakable::Unbreak() {
  if (!broken_) return;
  broken_ = false;
  flashing_ = false;
  SetParts(true);
  if (eng::ParticleEmitter* p = BreakParticles.Get()) {
    p->Owner().SetActive(false);
    p->Clear();
    p->SetEmitting(false);
  }
  // The effects stay in the list, so LightFire can light them again.
  for (const auto& r : FireEffect)
    if (eng::SceneObject* o = r.Get()) o->SetActive(false);
  SetColliderEnabled(true);
  FindWo();
  if (WorldObject* wo = wo_.Get()) wo->EnableWithComponents();
  if (eng::Animator* a = Animator()) DisableRagdoll(&a->Owner(), a);
}

void Breakable::LightFire() {
  // Effects set up beforehand or cloned by an earlier call are lit again instead of being cloned
  // anew.
  if (!FireEffect.empty()) {
    for (const auto& r : FireEffect)
      if (eng::SceneObject* o = r.Get()) {
        o->SetActive(true);
        if (eng::ParticleEmitter* p = o->GetInChildren<eng::ParticleEmitter>(eng::IncludeInactive::Yes))
          p->Play();
      }
    return;
  }
  eng::SceneObject* tmpl =
      World::HasInstance() ? World::Instance().GameLink().ObjectOnFireParticles() : nullptr;
  if (!tmpl) {
    eng::Log::Warning("LightFire: no fire effect template on " + Owner().Name(), this);
    return;
  }
  // One fire is made for each renderer in FlashOnBreak, so an object with none there gets no
  // flames from the template.
  for (const auto& r : FlashOnBreak) {
    eng::Renderer* renderer = r.Get();
    if (!renderer) continue;
    eng::SceneObject& fire = eng::Cloner::Instantiate(*tmpl, &renderer->Owner(), false);
    fire.GetTransform().SetLocalPosition({});
    fire.SetActive(true);
    if (eng::ParticleEmitter* p = fire.GetInChildren<eng::ParticleEmitter>(eng::IncludeInactive::Yes)) {
      // The flames take the renderer's shape.
      p->ShapeSource = renderer;
      p->Play();
    }
    // Kept so that Unbreak can switch it off and a later call can reuse it.
    FireEffect.emplace_back(&fire);
  }
}

void Breakable::Describe(eng::TypeBuilder<Breakable>& t) {
  t.Name("Breakable").Base<eng::Component>();
  t.Field("BreakParticles", &Breakable::BreakParticles);
  t.Field("DownBreakParticles", &Breakable::DownBreakParticles);
  t.Field("LeftBreakParticles", &Breakable::LeftBreakParticles);
  t.Field("RightBreakParticles", &Breakable::RightBreakParticles);
  t.Field("UpBreakParticles", &Breakable::UpBreakParticles);
  t.Field("DisableOnBreak", &Breakable::DisableOnBreak);
  t.Field("ScaleOnBreak", &Breakable::ScaleOnBreak);
  t.Field("StopOnBreak", &Breakable::StopOnBreak);
  t.Field("FlashOnBreak", &Breakable::FlashOnBreak);
  t.Field("FlashFrames", &Breakable::FlashFrames);
  t.Field("FlashRamp", &Breakable::FlashRamp);
  t.Field("BreakAudio", &Breakable::BreakAudio);
  t.Runtime("FireEffect", &Breakable::FireEffect);
  t.Runtime("broken", &Breakable::broken_);
  t.Runtime("flashing", &Breakable::flashing_);
  t.Runtime("wo", &Breakable::wo_);
}

}  // namespace quarn
