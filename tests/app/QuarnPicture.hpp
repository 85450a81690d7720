#pragma once
// What the executable's tests read back: PNG screenshots as ARGB pixels, and JSON reports.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace quarn::test {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // rows from the top
  uint32_t At(int x, int y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
};

inline bool LoadPng(const std::string& path, Picture& pic) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return false;
  pic.width = s->w;
  pic.height = s->h;
  pic.argb.resize(size_t(s->w) * size_t(s->h));
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&pic.argb[size_t(y) * size_t(s->w)], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                size_t(s->w) * 4);
  SDL_FreeSurface(s);
  return true;
}

// An opaque pixel of the colour 0xRRGGBB.
constexpr uint32_t Argb(uint32_t rgb) {
  return 0xFF000000u | rgb;
}

// Each channel of p within tolerance of the colour's.
inline bool Near(uint32_t p, uint32_t colour, int tolerance) {
  for (int shift : {16, 8, 0})
    if (std::abs(int((p >> shift) & 255) - int((colour >> shift) & 255)) > tolerance) return false;
  return true;
}

// The default heroine's dress as the art draws it.
constexpr uint32_t Dress = Argb(0x3F8F7A);

// The parsed document, or a discarded value when the file does not hold JSON.
inline nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// The colours of the first run. The tutorial holds the day cycle at 0.2 of the way from the night
// keyframe to dawn: their palette recolours the art (each entry against the day keyframe's, which is
// the art's own), and their sky light dims whatever no light reaches. Read from the shipped keyframes.
class FirstRunLight {
 public:
  static constexpr double Cycle = 0.2;
  FirstRunLight() {
    const nlohmann::json doc = ReadJson(std::string(QUARN_SOURCE_DIR) + "/content/world/keyframes.json");
    const auto& k = doc["keyframes"];
    for (int c = 0; c < 3; ++c) sky_[c] = Mix(Hex(k[0]["lightsSky"], c), Hex(k[1]["lightsSky"], c)) / 255;
    for (size_t e = 0; e < 32; ++e)
      for (int c = 0; c < 3; ++c) {
        const double day = Hex(k[2]["palette"][e], c);
        tint_[e][c] =
            day > 0 ? std::min(1.0, Mix(Hex(k[0]["palette"][e], c), Hex(k[1]["palette"][e], c)) / day) : 1;
      }
  }
  // A colour of the art painted in palette entry `entry` (-1: a colour the palette does not hold), as
  // the first run shows it in the light of a lamp (as drawn, recoloured) or, `moonlit`, in the sky
  // light alone.
  uint32_t Shade(uint32_t colour, int entry, bool moonlit) const {
    uint32_t out = 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
      const int shift = 16 - 8 * c;
      const double tint = entry >= 0 && entry < 32 ? tint_[size_t(entry)][c] : 1;
      const double v = double((colour >> shift) & 255) * tint * (moonlit ? sky_[c] : 1);
      out |= uint32_t(std::lround(v)) << shift;
    }
    return out;
  }

 private:
  static double Hex(const nlohmann::json& v, int channel) {
    const std::string s = v.get<std::string>();
    return double(std::stoi(s.substr(size_t(1 + 2 * channel), 2), nullptr, 16));
  }
  static double Mix(double night, double dawn) { return night + (dawn - night) * Cycle; }
  double sky_[3] = {1, 1, 1};
  double tint_[32][3] = {};
};

}  // namespace quarn::test
