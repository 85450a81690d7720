#pragma once
// What the executable's tests read back: PNG screenshots as ARGB pixels, and JSON reports.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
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

// The parsed document, or a discarded value when the file does not hold JSON.
inline nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace quarn::test
