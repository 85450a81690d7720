#pragma once
#include <cstdint>

#include "engine/base/Vec.hpp"

namespace eng {

// The game's generator: xorshift128 with a fixed seeding rule and a fully restorable state, so a saved state
// continues the exact stream and every seed reproduces on every platform.
//
// Seeding fills the four words with s[0] = seed, s[i] = 1812433253 * (s[i-1] ^ (s[i-1] >> 30)) + i (32-bit).
// One draw is the standard xorshift128 step:
//   t = s0 ^ (s0 << 11); s0 = s1; s1 = s2; s2 = s3; s3 = s3 ^ (s3 >> 19) ^ t ^ (t >> 8); result = s3.
class Random {
 public:
  struct State {
    uint32_t s[4] = {0, 0, 0, 0};
    bool operator==(const State&) const = default;
  };

  Random() { InitState(0); }
  explicit Random(int32_t seed) { InitState(seed); }

  void InitState(int32_t seed);
  void Seed(int32_t seed) { InitState(seed); }
  State GetState() const { return state_; }
  void SetState(const State& state) { state_ = state; }

  // The raw 32-bit draw.
  uint32_t Next();

  // [0, 1], both ends included: the top 23 bits over 2^23 - 1.
  float Value();
  float Float() { return Value(); }
  // [a, b], both ends included.
  float Range(float a, float b) { return a + (b - a) * Value(); }
  float Float(float a, float b) { return Range(a, b); }
  // [a, b), upper bound excluded. An empty range (b <= a) returns a and draws nothing.
  int Range(int a, int b);
  int Int(int a, int b) { return Range(a, b); }

  // A direction uniform over the unit sphere (two draws: height, then angle).
  Vec3 UnitVector();

 private:
  State state_;
};

}  // namespace eng
