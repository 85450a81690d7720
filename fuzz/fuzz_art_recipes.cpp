// Art recipes and palettes are content from disk: the parser must survive any JSON and any text, and
// whatever it accepts must rasterise without faults.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/art/ArtPalette.hpp"
#include "engine/art/ArtRecipeParser.hpp"
#include "engine/art/SpriteRasterizer.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "fuzz/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::optional<eng::Json> j = fuzz::JsonInput(data, size);
  if (!j) return 0;
  eng::ArtPalette palette;
  palette.Load(*j, "fuzz.json");
  std::vector<eng::ArtRecipe> recipes;
  eng::ArtRecipeParser::Parse(*j, "fuzz.json", recipes);
  eng::SpriteRasterizer raster(palette);
  eng::RgbaImage img;
  for (const eng::ArtRecipe& r : recipes) {
    // Keep each input quick: small canvases and few layers are enough to reach every code path.
    if (r.size.x * r.size.y > 1.0f || r.layers.size() > 8) continue;
    for (int v = 0; v < r.variants; ++v) raster.Rasterize(r, eng::ArtBuild{v, 16, "Ivy"}, img);
  }
  return 0;
}
