/*
 * Converts colours between floats, bytes, hex text and hue/saturation/value. Hex output goes
 * through ToBytes, so it shares the byte path's clamping and rounding, while hex input is checked
 * pair by pair and only then handed to FromBytes.
 */
#include "engine/base/Color.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace eng {
namespace {
// Reads exactly two characters, so two.data() must have both. from_chars stops at the first
// non-digit, hence the check that end reached the second one's far side.
bool ParseByte(std::string_view two, std::uint8_t& out) {
  unsigned value = 0;
  auto [end, ec] = std::from_chars(two.data(), two.data() + 2, value, 16);
  if (ec != std::errc{} || end != two.data() + 2) return false;
  out = static_cast<std::uint8_t>(value);
  return true;
}

std::uint8_t ToByte(float channel) {
  // Clamping first keeps the result within a byte. Halves round up: 0.5 becomes 127.5, then 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Color Color::Lerp(Color x, Color y, float t) {
  return LerpUnclamped(x, y, std::clamp(t, 0.0f, 1.0f));
}

bool Color::FromHex(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  // Alpha starts opaque, so six digits leave it at 255 and eight overwrite it.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i * 2 < text.size(); ++i) {
    // from_chars would accept a sign; hex colours never carry one
    if (!std::isxdigit(static_cast<unsigned char>(text[i * 2])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i * 2 + 1])))
      return false;
    if (!ParseByte(text.substr(i * 2, 2), bytes[i])) return false;
  }
  out = FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

void Color::ToBytes(std::uint8_t& r8, std::uint8_t& g8, std::uint8_t& b8, std::uint8_t& a8) const {
  r8 = ToByte(r);
  g8 = ToByte(g);
  b8 = ToByte(b);
  a8 = ToByte(a);
}

void Color::ToHex(char (&out)[9]) const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::uint8_t bytes[4];
  ToBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  for (int i = 0; i < 4; ++i) {
    out[i * 2] = kDigits[bytes[i] >> 4];
    out[i * 2 + 1] = kDigits[bytes[i] & 15];
  }
  out[8] = '\0';
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  float maxC = std::max({c.r, c.g, c.b});
  float minC = std::min({c.r, c.g, c.b});
  float delta = maxC - minC;
  v = maxC;
  s = maxC > 0.0f ? delta / maxC : 0.0f;
  // Greys have no hue, and stopping here also avoids dividing by zero below.
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;
  // The largest channel picks a third of the wheel, and the other two shift the hue by up to one
  // sector either way. Magenta (1, 0, 1) gives sector -1, so h is -1/6 and wraps to 5/6.
  if (maxC == c.r) {
    sector = (c.g - c.b) / delta;
  } else if (maxC == c.g) {
    sector = 2.0f + (c.b - c.r) / delta;
  } else {
    sector = 4.0f + (c.r - c.g) / delta;
  }
  h = sector / 6.0f;
  if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
  if (s <= 0.0f) return {v, v, v, 1.0f};
  float hh = (h - std::floor(h)) * 6.0f;  // hue wraps round the colour wheel
  // A tiny negative hue can round to exactly 1 after wrapping, making hh 6; the modulo brings that
  // back to sector 0.
  int sector = static_cast<int>(hh) % 6;
  float f = hh - std::floor(hh);
  float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0:
      return {v, t, p, 1.0f};
    case 1:
      return {q, v, p, 1.0f};
    case 2:
      return {p, v, t, 1.0f};
    case 3:
      return {p, q, v, 1.0f};
    case 4:
      return {t, p, v, 1.0f};
    default:
      return {v, p, q, 1.0f};
  }
}

}  // namespace eng
