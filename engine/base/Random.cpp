#include "engine/base/Random.hpp"

#include <cmath>

namespace eng {

void Random::InitState(int32_t seed) {
  uint32_t* s = state_.s;
  s[0] = static_cast<uint32_t>(seed);
  for (uint32_t i = 1; i < 4; ++i) s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + i;
}

uint32_t Random::Next() {
  uint32_t* s = state_.s;
  uint32_t t = s[0] ^ (s[0] << 11);
  s[0] = s[1];
  s[1] = s[2];
  s[2] = s[3];
  s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
  return s[3];
}

float Random::Value() {
  return static_cast<float>(Next() >> 9) / 8388607.0f;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Unsigned arithmetic: the span of [INT_MIN, INT_MAX) does not fit an int, and the sum wraps back exactly.
  uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
  return static_cast<int>(static_cast<uint32_t>(a) + Next() % span);
}

Vec3 Random::UnitVector() {
  constexpr float kTwoPi = 6.28318530717958647692f;
  float z = Range(-1.0f, 1.0f);
  float angle = Range(0.0f, kTwoPi);
  float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace eng
