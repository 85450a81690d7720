#include "engine/base/Quat.hpp"

#include <cmath>
#include <numbers>

namespace eng {
namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 a = axis.Normalized();
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  Quat qx = AngleAxis(xDeg, {1, 0, 0});
  Quat qy = AngleAxis(yDeg, {0, 1, 0});
  Quat qz = AngleAxis(zDeg, {0, 0, 1});
  return qy * qx * qz;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): rotation = Ry * Rx * Rz.
  float sinX = 2.0f * (w * x - y * z);
  float ex;
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    float ey = 2.0f * std::atan2(y, w) * kRad2Deg;
    return {Wrap360(ex), Wrap360(ey), 0.0f};
  }
  ex = std::asin(sinX) * kRad2Deg;
  float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
  float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-8f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

}  // namespace eng
