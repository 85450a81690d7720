#pragma once
// What the executable's tests read back: PNG screenshots as ARGB pixels, and JSON reports.
#include <SDL.h>
#include <SDL_image.h>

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

}  // namespace quarn::test
