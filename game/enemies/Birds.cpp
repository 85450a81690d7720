/*
 * Launches background flocks from one endless routine that sleeps, may start a flock near the
 * camera's height, then hides those that have finished.
 */
#include "game/enemies/Birds.hpp"

#include "engine/anim/ClipPlayer.hpp"
#include "engine/coro/Awaitables.hpp"
#include "engine/loop/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "game/world/World.hpp"

namespace quarn {

void Birds::OnStart() {
  StartRoutine(Flocks());
}

// Falls back to this object's own height when there is no world or camera.
float Birds::CameraHeight() const {
  const eng::Camera* camera = World::HasInstance() ? World::Instance().GameLink().GameCamera() : nullptr;
  return camera ? camera->Owner().GetTransform().Position().y : Owner().GetTransform().Position().y;
}

eng::Routine Birds::Flocks() {
  eng::Random& random = random_;
  for (;;) {
    co_await eng::Seconds(LaunchSeconds);
    if (!Animations.empty()) {
      const size_t pick = static_cast<size_t>(random.Range(0, static_cast<int>(Animations.size())));
      eng::ClipPlayer* flock = Animations[pick].Get();
      const bool day = !isDay_ || isDay_();
      if (flock && !flock->IsPlaying() && day) {
        eng::Transform& t = flock->Owner().GetTransform();
        const eng::Vec3 p = t.Position();
        // Only the height changes; with the camera at 40 the flock starts between 30 and 50.
        t.SetPosition({p.x, CameraHeight() + random.Range(-HeightSpread, HeightSpread), p.z});
        flock->Owner().SetActive(true);
        flock->Play();
      }
    }
    // Runs at night too, so a flock that finishes after dusk is still hidden, up to one launch
    // interval late.
    for (const auto& ref : Animations)
      if (eng::ClipPlayer* flock = ref.Get(); flock && flock->Owner().ActiveSelf() && !flock->IsPlaying())
        flock->Owner().SetActive(false);
  }
}

void Birds::Describe(eng::TypeBuilder<Birds>& t) {
  t.Name("Birds").Base<eng::Component>();
  t.Field("Animations", &Birds::Animations);
}

}  // namespace quarn
