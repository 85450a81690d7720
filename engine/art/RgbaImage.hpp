#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Rgba.hpp"

namespace eng {

// A picture in memory: R, G, B, A bytes (straight alpha), rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  void Resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(size_t(w) * size_t(h) * 4, 0);
  }
  Rgba At(int x, int y) const {
    const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  void Set(int x, int y, Rgba c) {
    uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  }
  // FNV-1a over the size and every byte: equal pictures give equal hashes.
  uint64_t Hash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint8_t b) { h = (h ^ b) * 1099511628211ull; };
    for (int v : {width, height})
      for (int i = 0; i < 4; ++i) mix(uint8_t(v >> (8 * i)));
    for (uint8_t b : pixels) mix(b);
    return h;
  }
};

}  // namespace eng
