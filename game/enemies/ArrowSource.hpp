#pragma once
#include <limits>
#include <vector>

#include "engine/base/Vec.hpp"
#include "engine/coro/Routine.hpp"
#include "engine/object/Ref.hpp"
#include "game/mechanics/DiggerSound.hpp"
#include "game/world/WorldObject.hpp"

namespace eng {
class ClipPlayer;
class SceneObject;
}  // namespace eng

namespace quarn {

class Fireball;

// A block fixed in a wall that shoots projectiles along its direction in a rhythm: Period holds the
// successive gaps in seconds, repeated, shifted by Offset. Each shot is announced a third of a second
// ahead (the mouth glows, the sound plays). Spent projectiles come back to its pool for reuse.
class ArrowSource : public eng::ComponentOf<ArrowSource, WorldObject> {
 public:
  static constexpr float WindUpSeconds = 1.0f / 3.0f;
  // Shots made with the section, and the most spent ones kept for reuse.
  static constexpr size_t ReadyShots = 8;
  static constexpr size_t PoolRoom = 10;

  eng::Ref<eng::SceneObject> BulletTemplate;
  float Speed = 2;
  eng::Vec3 Direction{1, 0, 0};
  // Successive gaps between shots in seconds, repeated.
  std::vector<float> Period{1.5f};
  float Offset = 0;
  std::vector<eng::Ref<DiggerSound>> FireAudio;
  eng::Ref<eng::ClipPlayer> FireSequence;

  float NextTime() const { return nextTime; }
  bool WindingUp() const { return fireRoutine.Running(); }

  // A mirrored section shoots the other way.
  void Flip() override { Direction = -Direction; }
  void OnStart() override;
  void Initialize() override;
  void OnFixedStep() override;
  void CalcNextTime();
  // False when the pool is full (the caller disposes of the projectile).
  bool Pool(Fireball& fireball);
  void UnPool(Fireball& fireball);

  static void Describe(eng::TypeBuilder<ArrowSource>& t);

 private:
  eng::Routine FireRoutine();
  Fireball* TakeBullet();

  int fireAudioIndex = 0;
  float nextTime = std::numeric_limits<float>::max();
  std::vector<eng::Ref<Fireball>> pool;
  eng::RoutineHandle fireRoutine;
};

}  // namespace quarn
