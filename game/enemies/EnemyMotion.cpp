/*
 * Static helpers for the creature behaviours: random starting values, a braking test and a switch
 * for looping sounds.
 */
#include "game/enemies/EnemyMotion.hpp"

#include "engine/loop/Engine.hpp"
#include "engine/loop/Time.hpp"
#include "game/mechanics/DiggerSound.hpp"
#include "game/mechanics/Movable.hpp"

namespace quarn {

eng::Vec3 EnemyMotion::RandomSide() {
  return eng::Engine::Current().SharedRandom().Value() < 0.5f ? eng::Vec3{-1, 0, 0} : eng::Vec3{1, 0, 0};
}

float EnemyMotion::RandomStartTime() {
  return eng::Time::Now() + eng::Engine::Current().SharedRandom().Range(0.0f, 0.5f);
}

bool EnemyMotion::Braking(const Movable& mover) {
  // The deceleration is asked for only while a glide is active.
  return mover.GetTrajectory().Active() && mover.GetTrajectory().Decelerating();
}

void EnemyMotion::Loop(DiggerSound* sound, bool on) {
  // Callers run this every fixed step, so it acts just on a change.
  if (!sound || sound->IsPlaying() == on) return;
  if (on)
    sound->Play();
  else
    sound->Stop();
}

}  // namespace quarn
