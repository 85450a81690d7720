/*
 * Two callbacks share one setter that looks the Enemy up again on each call, so the hook holds no
 * pointer to a creature. With no Enemy found there, the change of state is dropped.
 */
#include "game/enemies/EnemyAttackWait.hpp"

#include "engine/anim/AnimGraph.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/object/SceneObject.hpp"
#include "game/enemies/Enemy.hpp"

namespace quarn {

namespace {
void SetWaitState(eng::Animator& animator, bool value) {
  if (Enemy* enemy = animator.Owner().GetInParents<Enemy>()) enemy->AttackWaitState = value;
}
}  // namespace

int EnemyAttackWait::Attach(eng::Animator& animator) {
  return animator.AddStateHook(eng::StateHook::ForFlag(
      eng::NameId("attackWait"), [](eng::Animator& a, const eng::AnimState&) { SetWaitState(a, true); },
      [](eng::Animator& a, const eng::AnimState&) { SetWaitState(a, false); }));
}

}  // namespace quarn
