#include "engine/anim/AnimationTypes.hpp"

#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {

void RegisterAnimationTypes(Engine& engine) {
  engine.RegisterType(TypeOf<Animator>());
  engine.RegisterType(TypeOf<ClipPlayer>());
  // Made now rather than on first use, which might fall inside the engine's own system loop.
  AnimationSystem::Of(engine);
}

}  // namespace eng
