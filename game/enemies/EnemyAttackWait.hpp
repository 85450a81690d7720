#pragma once

namespace eng {
class Animator;
}

namespace quarn {

// The hook on a creature's attack-wait states (states flagged "attackWait" in its animation graph): on
// entering one it raises AttackWaitState on the Enemy of the animated object or its parents, on leaving
// it lowers it again. The attack waits for it before striking.
class EnemyAttackWait {
 public:
  // Returns the hook's token on the animator.
  static int Attach(eng::Animator& animator);
};

}  // namespace quarn
