#pragma once
#include <array>

#include "engine/base/Vec.hpp"

namespace quarn {

// The heroine's paper-doll pose for one frame: where each piece sits relative to her cell centre and
// how it is turned, worked out from what she is doing. Pure arithmetic, so it is the same in every
// backend and allocates nothing.
class HeroinePose {
 public:
  enum Piece {
    Parachute,
    Boots,
    BackLeg,
    FrontLeg,
    BackArm,
    Dress,
    Hair,
    Head,
    Crown,
    FrontArm,
    Hammer,
    Count
  };
  enum class Blow { None, Side, Down, Up };

  struct Input {
    float time = 0;  // seconds, for breathing and the walk cycle
    bool facingLeft = false;
    bool moving = false;
    float speed = 0;  // |velocity| in units per second; scales the walk bob
    bool falling = false;
    float parachute = 0;  // > 0: the canopy is open
    Blow blow = Blow::None;
    float blowTime = 0;       // seconds since the blow started
    float hitDelay = 0.2f;    // the blow's length
    bool wallHit = false;     // the blow struck something that does not break: she recoils
    bool hammerfall = false;  // her boots glow
  };

  struct Placement {
    eng::Vec2 offset;
    float rotation = 0;  // degrees counter-clockwise
    bool visible = true;
    float depth = 0;  // larger draws first
  };

  static std::array<Placement, Count> Solve(const Input& in);
  // The hammer's angle (degrees counter-clockwise from upright, facing right) at a time into a blow:
  // wind-up back, then the strike; rest angle once the blow is over.
  static float HammerAngle(Blow blow, float t, float hitDelay);
};

}  // namespace quarn
