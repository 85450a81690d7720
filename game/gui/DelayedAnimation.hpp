#pragma once
#include "engine/coro/Routine.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace eng {
class ClipPlayer;
class SceneObject;
class SoundSource;
}  // namespace eng

namespace quarn {

class WorldObject;

// A tower decoration that comes alive once, when the heroine reaches its section: after a random
// moment of up to MaxDelay seconds of game time it shows its flash, plays its animation and its sound,
// and waits for the animation to end. It never plays again in its lifetime.
class DelayedAnimation : public eng::ComponentOf<DelayedAnimation> {
 public:
  static constexpr float MaxDelay = 1.5f;

  eng::Ref<eng::ClipPlayer> Animation;
  eng::Ref<eng::SceneObject> FlashSkewer;
  eng::Ref<WorldObject> WO;
  eng::Ref<eng::SoundSource> Clip;

  bool Started() const { return started_; }
  bool Finished() const { return finished_; }

  void OnStart() override;
  void OnFixedStep() override;

  static void Describe(eng::TypeBuilder<DelayedAnimation>& t);

 private:
  bool HeroineInSection() const;
  eng::Routine Run();

  eng::RoutineHandle routine_;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace quarn
