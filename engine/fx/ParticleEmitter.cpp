/*
 * Emits particles for one component and moves them until they die. They live in a range borrowed
 * from the ParticleSystem's pool, which data_ points to, with the count_ live ones packed at the
 * front. Play resets the clock and calls Wake to get that room; Step ages what is there, then
 * turns due bursts and the rate into Emit calls, which use Spawn. Stopping or disabling ends only
 * the emission, so Step can go on moving particles in flight.
 */
#include "engine/fx/ParticleEmitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathx.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {

void ParticleEmitter::OnCreate() {
  random_.InitState(int32_t(Owner().InstanceId() * 2654435761u));
  Resolve();
}

void ParticleEmitter::Resolve() {
  // The other methods come here again only while effect_ is null, so a failed lookup is retried,
  // and capacity_ does not change while room is borrowed.
  effect_ = Effect.empty() ? nullptr : Owner().GetEngine().Particles().Find(Effect);
  capacity_ = effect_ ? effect_->capacity : 0;
}

// Borrows room in the pool and joins the stepped emitters; false when there is no room.
bool ParticleEmitter::Wake() {
  ParticleSystem& system = Owner().GetEngine().Particles();
  if (offset_ < 0) {
    if (!system.Borrow(capacity_, offset_)) return false;
    data_ = system.PoolAt(offset_);
    count_ = 0;
  }
  if (!listed_) system.Wake(*this);
  listed_ = true;
  return true;
}

void ParticleEmitter::ReleaseParticles() {
  if (offset_ >= 0) Owner().GetEngine().Particles().Return(offset_, capacity_);
  offset_ = -1;
  data_ = nullptr;
  count_ = 0;
  listed_ = false;
}

void ParticleEmitter::OnEnable() {
  if (PlayOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
  // Particles in flight stay in the world; only new ones stop.
  playing_ = false;
}

void ParticleEmitter::OnDestroy() {
  playing_ = false;
  if (listed_ || offset_ >= 0) Owner().GetEngine().Particles().Forget(*this);
}

void ParticleEmitter::Play() {
  ++playCount_;
  if (!effect_ && !Effect.empty()) Resolve();
  if (!effect_) return;
  playing_ = true;
  // Particles from an earlier play stay alive; only the clock, the owed fraction and the burst
  // index start over.
  time_ = 0;
  owed_ = 0;
  nextBurst_ = 0;
  if (!Wake()) {
    playing_ = false;
    return;
  }
  // Bursts at time zero come out now, where the emitter stands when it is told to play.
  Step(0);
}

void ParticleEmitter::Stop() {
  playing_ = false;
}

void ParticleEmitter::Clear() {
  count_ = 0;
}

int ParticleEmitter::FirstBurstMax() const {
  return effect_ && effect_->burstCount > 0 ? effect_->bursts[0].maxCount : 0;
}

const ParticleEffect* ParticleEmitter::Prepare() {
  if (!effect_ && !Effect.empty()) Resolve();
  return effect_;
}

void ParticleEmitter::SetParticles(std::span<const Particle> particles, Vec2 offset) {
  if (!effect_ && !Effect.empty()) Resolve();
  // An empty list borrows no room, but it does clear an emitter that already has some. Particles
  // beyond the capacity are dropped.
  if (!effect_ || (particles.empty() && offset_ < 0) || !Wake()) return;
  count_ = int(std::min(particles.size(), size_t(capacity_)));
  std::copy_n(particles.begin(), count_, data_);
  if (offset.x != 0 || offset.y != 0)
    for (int i = 0; i < count_; ++i) data_[i].position += offset;
}

void ParticleEmitter::Emit(int n) {
  if (!effect_ && !Effect.empty()) Resolve();
  if (!effect_ || n <= 0 || !Wake()) return;
  // What does not fit is dropped, not owed: with 60 of 64 alive, asking for 10 spawns 4.
  for (int i = 0; i < n && count_ < capacity_; ++i) Spawn();
}

Vec2 ParticleEmitter::Origin() {
  const Vec3 p = Owner().GetTransform().Position();
  const ParticleEffect& e = *effect_;
  Vec2 at{p.x, p.y};
  if (const Renderer* r = ShapeSource.Get()) {
    // A point on the outline of the renderer's bounds, picked by distance round the perimeter.
    const Aabb b = r->WorldBounds();
    const float w = b.max.x - b.min.x, h = b.max.y - b.min.y;
    // Each failed test below takes one side off d. With w 4 and h 2, a d of 7 leaves 3 after the
    // first side and 1 after the second, so the point lies on the max.y side, 1 in from max.x.
    float d = random_.Range(0.0f, 2 * (w + h));
    if (d < w) return {b.min.x + d, b.min.y};
    if ((d -= w) < h) return {b.max.x, b.min.y + d};
    if ((d -= h) < w) return {b.max.x - d, b.max.y};
    return {b.min.x, b.max.y - (d - w)};
  }
  switch (e.shape) {
    case ParticleShape::Box:
    case ParticleShape::Outline:
      at.x += random_.Range(-0.5f, 0.5f) * e.shapeSize.x;
      at.y += random_.Range(-0.5f, 0.5f) * e.shapeSize.y;
      break;
    case ParticleShape::Circle: {
      const float a = random_.Range(0.0f, 360.0f) * Mathx::Deg2Rad;
      // The square root spreads points evenly over the area: a value of 0.25 gives half the
      // radius, and that inner disc holds a quarter of the area.
      const float r = e.shapeSize.x * std::sqrt(random_.Value());
      at += Vec2{std::cos(a) * r, std::sin(a) * r};
      break;
    }
    case ParticleShape::Point:
      break;
  }
  return at;
}

void ParticleEmitter::Spawn() {
  const ParticleEffect& e = *effect_;
  Particle& q = data_[count_++];
  q = Particle{};
  q.position = Origin();
  // The emitter's own turn about the view axis turns the cone with it (a flame along a blow).
  const float roll = Owner().GetTransform().Rotation().EulerAngles().z;
  const float angle = (e.angle + AngleOffset + roll + random_.Range(-0.5f, 0.5f) * e.spread) * Mathx::Deg2Rad;
  const float speed = random_.Range(e.speedMin, e.speedMax);
  q.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  q.life = random_.Range(e.lifeMin, e.lifeMax);
  q.spin = random_.Range(e.spinMin, e.spinMax);
  q.rotation = e.spinMax != 0 || e.spinMin != 0 ? random_.Range(0.0f, 360.0f) : 0.0f;
  q.size = 1 + random_.Range(-e.sizeJitter, e.sizeJitter);
}

void ParticleEmitter::Step(float dt) {
  if (!effect_) return;
  const ParticleEffect& e = *effect_;
  // Ageing first, removing the dead by swapping with the last: order does not matter to the picture.
  for (int i = 0; i < count_;) {
    Particle& q = data_[i];
    q.age += dt;
    if (q.age >= q.life) {
      // The particle moved in here has not been stepped yet, so i stays where it is.
      q = data_[--count_];
      continue;
    }
    q.velocity.y -= e.gravity * dt;
    // A drag of 50 over 0.05 seconds would give a factor of -1.5 and reverse the motion; the floor
    // of 0 brings the particle to rest instead.
    if (e.drag > 0) q.velocity = q.velocity * std::max(0.0f, 1 - e.drag * dt);
    q.position += q.velocity * dt;
    q.rotation += q.spin * dt;
    ++i;
  }
  if (!playing_) return;
  time_ += dt;
  // Bursts are taken in list order, so one listed after a later burst waits for it. The + 1 lets
  // maxCount itself be drawn.
  while (nextBurst_ < e.burstCount && e.bursts[size_t(nextBurst_)].time <= time_) {
    const ParticleBurst& b = e.bursts[size_t(nextBurst_++)];
    Emit(b.minCount == b.maxCount ? b.minCount : random_.Range(b.minCount, b.maxCount + 1));
  }
  if (emitting_ && e.rate > 0) {
    // The fraction is carried over: 1.5 owed emits 1 and keeps 0.5, and another 1.5 then emits 2.
    owed_ += e.rate * dt;
    const int n = int(owed_);
    owed_ -= float(n);
    Emit(n);
  }
  if (time_ >= e.duration) {
    if (e.loop) {
      // Keeping the remainder stops loops from drifting: 1.02 in a cycle of 1 goes on from 0.02.
      // Bursts at time zero of the new cycle come out in the next Step.
      time_ = std::fmod(time_, e.duration);
      nextBurst_ = 0;
    } else {
      playing_ = false;
    }
  }
}

void ParticleEmitter::PlayAll(SceneObject& root) {
  std::vector<ParticleEmitter*> all;
  root.GetAllInChildren(all, IncludeInactive::No);
  for (ParticleEmitter* p : all) p->Play();
}

// The pointer effect_ is not registered, since Resolve looks it up from the name in Effect.
void ParticleEmitter::Describe(TypeBuilder<ParticleEmitter>& t) {
  t.Name("ParticleEmitter").Base<Component>();
  t.Field("Effect", &ParticleEmitter::Effect);
  t.Field("PlayOnEnable", &ParticleEmitter::PlayOnEnable);
  t.Field("AngleOffset", &ParticleEmitter::AngleOffset);
  t.Field("Emitting", &ParticleEmitter::emitting_);
  t.Field("ShapeSource", &ParticleEmitter::ShapeSource);
}

}  // namespace eng
