/*
 * Fires projectiles on a repeating timetable computed from the fixed clock. OnFixedStep watches
 * nextTime and starts FireRoutine, which plays the warning, waits and then launches a projectile
 * from the pool. Initialize fills that pool, TakeBullet draws from it, and Pool and UnPool let
 * projectiles be put back or withdrawn.
 */
#include "game/enemies/ArrowSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipPlayer.hpp"
#include "engine/assets/Cloner.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Quat.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "game/enemies/Fireball.hpp"

namespace quarn {

void ArrowSource::OnStart() {
  WorldObject::OnStart();
  CalcNextTime();
}

void ArrowSource::Initialize() {
  WorldObject::Initialize();
  // Readied with the section, so a shot never builds an object in the fixed step.
  pool.reserve(PoolRoom);
  eng::SceneObject* tmpl = BulletTemplate.Get();
  while (tmpl && pool.size() < ReadyShots) {
    eng::SceneObject& copy = eng::Instantiate(*tmpl, Owner().Parent(), false);
    copy.SetActive(false);
    Fireball* f = copy.Get<Fireball>();
    // Without a Fireball on the copy the pool would not grow and the loop would never end.
    if (!f) break;
    pool.emplace_back(f);
  }
}

// Works from the clock instead of adding to the previous time, so shots missed while disarmed do
// not pile up. With Period {1, 2}, Offset 0.5 and now 5, the cycle began at 3.5; adding 1 gives
// 4.5, still past, and adding 2 gives 6.5.
void ArrowSource::CalcNextTime() {
  const float now = eng::Time::FixedNow();
  float total = 0;
  for (float p : Period) total += p;
  // An empty or all-zero Period means no shots: nextTime moves out of reach.
  if (total <= 0) {
    nextTime = std::numeric_limits<float>::max();
    return;
  }
  nextTime = total * std::floor((now - Offset) / total) + Offset;
  for (size_t i = 0; nextTime <= now && i < Period.size(); ++i) nextTime += Period[i];
}

void ArrowSource::OnFixedStep() {
  if (Broken() || Disarmed) return;
  if (eng::SceneObject* flip = FlipContent.Get())
    flip->GetTransform().SetLocalRotation(eng::Quat::AngleAxis(Direction.x < 0 ? 180.0f : 0.0f, {0, 1, 0}));
  if (eng::Time::FixedNow() <= nextTime) return;
  // Set before the wind-up so the next step does not fire again.
  CalcNextTime();
  fireRoutine = StartRoutine(FireRoutine());
}

eng::Routine ArrowSource::FireRoutine() {
  if (!FireAudio.empty()) {
    if (DiggerSound* s = FireAudio[static_cast<size_t>(fireAudioIndex)].Get()) s->Play();
    fireAudioIndex = (fireAudioIndex + 1) % static_cast<int>(FireAudio.size());
  }
  if (eng::ClipPlayer* seq = FireSequence.Get()) {
    seq->Stop();
    seq->Play();
  }
  if (DebugLog) eng::Log::Info("Fire wait", this);
  const float start = eng::Time::FixedNow();
  while (eng::Time::FixedNow() - start < WindUpSeconds) co_await eng::FixedStep{};
  // The block may have been broken or disarmed during the wind-up.
  if (Broken() || Disarmed) co_return;
  if (DebugLog) eng::Log::Info("Fire", this);
  Fireball* bullet = TakeBullet();
  if (!bullet) co_return;
  if (eng::SceneObject* parent = Owner().Parent()) bullet->Owner().SetParent(parent, true);
  bullet->Owner().GetTransform().SetPosition(Owner().GetTransform().Position());
  bullet->Fire(this, Direction, Speed);
}

// Skips pooled references whose projectile is gone, and clones the template only when none is
// left.
Fireball* ArrowSource::TakeBullet() {
  while (!pool.empty()) {
    Fireball* f = pool.back().Get();
    pool.pop_back();
    if (f) return f;
  }
  eng::SceneObject* tmpl = BulletTemplate.Get();
  if (!tmpl) return nullptr;
  return eng::Instantiate(*tmpl, Owner().Parent(), false).Get<Fireball>();
}

// The projectile must not be in the pool already, as no duplicate check is made here.
bool ArrowSource::Pool(Fireball& fireball) {
  if (pool.size() >= PoolRoom) return false;
  pool.emplace_back(&fireball);
  return true;
}

void ArrowSource::UnPool(Fireball& fireball) {
  pool.erase(std::remove_if(pool.begin(), pool.end(), [&](const auto& r) { return r.Get() == &fireball; }),
             pool.end());
}

void ArrowSource::Describe(eng::TypeBuilder<ArrowSource>& t) {
  t.Name("ArrowSource").Base<WorldObject>();
  t.Field("BulletTemplate", &ArrowSource::BulletTemplate);
  t.Field("Speed", &ArrowSource::Speed);
  t.Field("Direction", &ArrowSource::Direction);
  t.Field("Period", &ArrowSource::Period);
  t.Field("Offset", &ArrowSource::Offset);
  t.Field("FireAudio", &ArrowSource::FireAudio);
  t.Field("FireSequence", &ArrowSource::FireSequence);
  t.Runtime("fireAudioIndex", &ArrowSource::fireAudioIndex);
  t.Runtime("nextTime", &ArrowSource::nextTime);
  t.Runtime("pool", &ArrowSource::pool);
}

}  // namespace quarn
