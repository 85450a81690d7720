#pragma once
#include <cstdint>
#include <string_view>

#include "engine/base/Vec.hpp"

namespace eng {

// Linear RGBA with float channels, nominally in [0, 1].
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }

  static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
  static Color Lerp(Color x, Color y, float t);
  static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // Reads "RRGGBB" or "RRGGBBAA", with or without a leading '#'. Anything else leaves out untouched
  // and returns false, so content errors fall back to the caller's default.
  static bool FromHex(std::string_view text, Color& out);
  // "RRGGBBAA", upper case, channels clamped and rounded to bytes.
  void ToHex(char (&out)[9]) const;
  void ToBytes(std::uint8_t& r8, std::uint8_t& g8, std::uint8_t& b8, std::uint8_t& a8) const;

  // Hue, saturation and value all in [0, 1]; alpha is not touched (HSVToRGB gives opaque).
  static void RGBToHSV(Color c, float& h, float& s, float& v);
  static Color HSVToRGB(float h, float s, float v);

  constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr Vec4 ToVec4() const { return {r, g, b, a}; }
};

}  // namespace eng
