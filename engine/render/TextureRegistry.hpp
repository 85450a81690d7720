#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.hpp"
#include "engine/render/Rgba.hpp"

namespace eng {

class IRenderOut;

// The engine's named textures as pictures in memory (R, G, B, A bytes, rows from the top), for the
// host to upload into its picture output. Drawing refers to them by handle and asks for the bound
// output's texture id; handles stay valid across uploads. Two built-ins always exist: "white" (a
// plain square for shapes that turn) and "soft" (a round spot fading to its rim, for glows and fire).
class TextureRegistry {
 public:
  using Handle = int;  // 0: none

  TextureRegistry();

  // Adds or replaces a texture of that name.
  Handle Add(const std::string& name, int width, int height, std::vector<uint8_t> rgba, bool smooth = true);
  Handle Find(std::string_view name) const;
  int Width(Handle h) const;
  int Height(Handle h) const;
  // The texel, or transparent black outside the picture.
  Rgba Texel(Handle h, int x, int y) const;
  // The brightest texel by luminance (what a light ramp turns the brightest surface into).
  Rgba Brightest(Handle h) const;

  // Makes every texture a texture of `out`; the ids replace those of an earlier upload.
  void Upload(IRenderOut& out);
  TextureId Bound(Handle h) const;
  // Changes whenever a texture is added or replaced, so a host knows to upload again.
  uint64_t Generation() const { return generation_; }

 private:
  struct Entry {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool smooth = true;
    TextureId bound = 0;
  };
  const Entry* At(Handle h) const;

  std::vector<Entry> entries_;
  uint64_t generation_ = 1;
};

}  // namespace eng
