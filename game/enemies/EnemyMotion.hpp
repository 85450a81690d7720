#pragma once
#include "engine/base/Vec.hpp"

namespace quarn {

class Movable;
class DiggerSound;

// Small pieces the creature behaviours share.
class EnemyMotion {
 public:
  // Left or right, each with probability 1/2, from the engine's shared generator.
  static eng::Vec3 RandomSide();
  // Now plus a uniform [0, 0.5) s, so a row of creatures does not move in step.
  static float RandomStartTime();
  // The mover is braking on its glide (the creature looks back while it turns).
  static bool Braking(const Movable& mover);
  // Plays the loop exactly while on is true.
  static void Loop(DiggerSound* sound, bool on);
};

}  // namespace quarn
