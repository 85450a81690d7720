/*
 * Keeps named RGBA pictures in memory and hands out handles that are positions in one list,
 * counted from 1. Add stores a picture, Upload later turns the whole list into textures of an
 * output, and Bound translates a handle into that output's id. Entries are never removed, so a
 * handle keeps its meaning, but a new or replaced picture has id 0 until the next Upload.
 */
#include "engine/render/TextureRegistry.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/render/IRenderOut.hpp"

namespace eng {

namespace {
constexpr int kSoftSize = 32;

std::vector<uint8_t> Soft() {
  std::vector<uint8_t> px(size_t(kSoftSize) * kSoftSize * 4, 255);
  const float c = (kSoftSize - 1) * 0.5f;
  for (int y = 0; y < kSoftSize; ++y)
    for (int x = 0; x < kSoftSize; ++x) {
      // The centre lies between texels at 15.5, and dividing by 16 ends the fade at the picture's
      // edge. The texel at (15, 15) has d near 0.044 and gets alpha 233.
      const float d = std::hypot(float(x) - c, float(y) - c) / (c + 0.5f);
      const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      px[(size_t(y) * kSoftSize + size_t(x)) * 4 + 3] = uint8_t(std::lround(255.0f * a * a));
    }
  return px;
}
}  // namespace

TextureRegistry::TextureRegistry() {
  entries_.reserve(32);
  Add("white", 4, 4, std::vector<uint8_t>(4 * 4 * 4, 255), false);
  Add("soft", kSoftSize, kSoftSize, Soft(), true);
}

TextureRegistry::Handle TextureRegistry::Add(const std::string& name, int width, int height,
                                             std::vector<uint8_t> rgba, bool smooth) {
  // A 4 x 4 picture needs exactly 64 bytes. A refused one leaves an existing texture of that name
  // and the generation as they were.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
    Log::Error("Texture \"" + name + "\" has no pictures of its size; it is not added");
    return 0;
  }
  ++generation_;
  Handle h = Find(name);
  if (h == 0) {
    entries_.emplace_back();
    h = Handle(entries_.size());
  }
  Entry& e = entries_[size_t(h) - 1];
  e = Entry{name, width, height, std::move(rgba), smooth, 0};
  return h;
}

TextureRegistry::Handle TextureRegistry::Find(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return Handle(i + 1);
  return 0;
}

// The pointer holds only until the next Add, which may grow the list and move its entries.
const TextureRegistry::Entry* TextureRegistry::At(Handle h) const {
  return h > 0 && size_t(h) <= entries_.size() ? &entries_[size_t(h) - 1] : nullptr;
}

int TextureRegistry::Width(Handle h) const {
  const Entry* e = At(h);
  return e ? e->width : 0;
}

int TextureRegistry::Height(Handle h) const {
  const Entry* e = At(h);
  return e ? e->height : 0;
}

Rgba TextureRegistry::Texel(Handle h, int x, int y) const {
  const Entry* e = At(h);
  if (!e || x < 0 || y < 0 || x >= e->width || y >= e->height) return {0, 0, 0, 0};
  const uint8_t* p = &e->rgba[(size_t(y) * size_t(e->width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Rgba TextureRegistry::Brightest(Handle h) const {
  const Entry* e = At(h);
  Rgba best{0, 0, 0, 0};
  int bestLuma = -1;
  if (!e) return best;
  for (int y = 0; y < e->height; ++y)
    for (int x = 0; x < e->width; ++x) {
      const Rgba c = Texel(h, x, y);
      // Full green (1275) outranks full red plus blue (765). Since bestLuma starts at -1, an
      // all-black picture still yields its own texel, and ties go to the first in row order.
      const int luma = 2 * c.r + 5 * c.g + c.b;
      if (luma > bestLuma) bestLuma = luma, best = c;
    }
  return best;
}

void TextureRegistry::Upload(IRenderOut& out) {
  for (Entry& e : entries_) {
    e.bound = out.CreateTexture(e.width, e.height, e.rgba.data());
    if (e.bound == 0) Log::Error("Texture \"" + e.name + "\" could not be uploaded; it stays undrawn");
    out.SetTextureSmooth(e.bound, e.smooth);
  }
}

TextureId TextureRegistry::Bound(Handle h) const {
  const Entry* e = At(h);
  return e ? e->bound : 0;
}

}  // namespace eng
