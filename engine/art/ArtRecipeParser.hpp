#pragma once
#include <string>
#include <vector>

#include "engine/art/ArtRecipe.hpp"
#include "engine/object/TypeInfo.hpp"

namespace eng {

// Reads recipe files: {"recipes": [{"name": ..., "size": [w, h], "layers": [...]}, ...]}. A recipe
// with any problem is logged (file, recipe, layer and what is wrong) and kept under its name with the
// fallback picture, so whatever draws it shows an obvious placeholder instead of nothing or a crash.
//
// Recipe keys: "name"; "size" in tile units (default [1, 1]); "seed"; "variants" (1..8); "rotations"
// (four quarter turns of a square piece drawn for the top edge); "outline" in pixels (default 2) and
// "outlineInk"; "banks" (palette offsets to build, default [0]); "swatches" (named-colour sets to build).
// Layer keys: "shape" circle | ellipse | box | capsule | triangle | polygon | arc | bezier; "at" (centre),
// "size" (box), "radii" (ellipse), "r" (radius, corner radius), "points", "width" (arc, Bezier),
// "from"/"to" (arc, degrees), "rotate" (degrees), "stroke" (ring width), "mirror", "repeat" + "step",
// "jitter", "alpha", "blend" normal | add | erase, "variant", "bank", and "fill": a palette index, a
// swatch colour name, "#RRGGBB[AA]", or {"ink"|"linear"|"radial": ..., "from", "to", "at", "r",
// "fade", "noise": {"scale", "amount", "octaves"}}. Coordinates are y up with 0 at the sprite's centre.
class ArtRecipeParser {
 public:
  static constexpr float kMaxSize = 4;  // tile units per side
  static constexpr int kMaxLayers = 256;
  static constexpr int kMaxPoints = 64;
  static constexpr int kMaxRepeat = 64;
  static constexpr int kMaxVariants = 8;

  // Appends the file's recipes to `out`; returns the number of problems found.
  static int Parse(const Json& doc, const std::string& file, std::vector<ArtRecipe>& out);
  // One recipe; on a problem, `problem` says what and the recipe keeps its name with the fallback look.
  static bool ParseRecipe(const Json& j, const std::string& file, ArtRecipe& out, std::string& problem);

  // The placeholder: a magenta and dark checker in a dark frame.
  static void MakeFallback(ArtRecipe& recipe);
};

}  // namespace eng
