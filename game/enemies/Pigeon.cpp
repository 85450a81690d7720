#include "game/enemies/Pigeon.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/SoundSource.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/core/Game.hpp"
#include "game/enemies/Dragon.hpp"
#include "game/progression/MissionManager.hpp"

namespace quarn {

void Pigeon::OnEnable() {
  WorldObject::OnEnable();
  if (noiseToken_ != 0 || !Game::HasInstance()) return;
  game_ = &Game::Instance();
  noiseToken_ = game_->OnNoise.Subscribe([this](const Noise& noise) { OnNoise(noise); });
}

void Pigeon::OnDisable() {
  // Only the game controller it listens to, and only while that one still exists.
  if (Game* game = game_.Get(); game && noiseToken_ != 0) game->OnNoise.Unsubscribe(noiseToken_);
  noiseToken_ = 0;
  game_ = nullptr;
  WorldObject::OnDisable();
}

void Pigeon::OnNoise(const Noise& noise) {
  // It only hears while enabled (it listens from enable to disable); a broken one hears nothing.
  if (awake_ || Broken()) return;
  if (eng::Vec3::Distance(noise.Position, Owner().GetTransform().Position()) >= WakeDistance) return;
  if (eng::SoundSource* s = FlyAway.Get()) s->Play();
  if (eng::Animator* a = Owner().Get<eng::Animator>()) a->SetBool(eng::NameId("awake"), true);
  awake_ = true;
  MissionManager::Count(MissionType::ScarePidgeon);
  StartRoutine(FlyOff());
}

void Pigeon::OnHit(eng::Vec3 direction, WorldObject* hitter, WorldObject* medium) {
  // Once it has taken off it is out of the grid and out of reach.
  if (awake_) return;
  WorldObject::OnHit(direction, hitter, medium);
  if (dynamic_cast<Dragon*>(hitter)) MissionManager::Count(MissionType::DragonKillPigeon);
}

eng::Routine Pigeon::FlyOff() {
  // Its cell is free at once, so the heroine's blow goes through to what lies below.
  RemoveCoord();
  if (eng::BoxCollider* c = Collider.Get()) c->SetEnabled(false);
  eng::Transform& t = Owner().GetTransform();
  const eng::Vec3 start = t.Position();
  // Away from the tower's centre line, and up.
  const float side = start.x < 0 ? -1.0f : 1.0f;
  const eng::Vec3 heading = eng::Vec3{side, 1.5f, 0}.Normalized();
  float flown = 0;
  while (flown < FlyOffDistance) {
    co_await eng::NextFrame{};
    flown += FlyOffSpeed * eng::Time::Delta();
    t.SetPosition(start + heading * flown);
  }
  Owner().SetActive(false);
}

void Pigeon::Describe(eng::TypeBuilder<Pigeon>& t) {
  t.Name("Pigeon").Base<WorldObject>();
  t.Field("FlyAway", &Pigeon::FlyAway);
  t.Runtime("awake", &Pigeon::awake_);
}

}  // namespace quarn
