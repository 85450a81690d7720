#pragma once
#include <string>
#include <vector>

#include "engine/art/ArtRecipe.hpp"
#include "engine/object/TypeInfo.hpp"

namespace eng {

// Reads recipe files: {"recipes": [{"name": ..., "size": [w, h], "layers": [...]}, ...]}. A recipe
// with any problem is logged (file, recipe, layer and what is wrong) and kept under its name with the
// fallback picture, so whatever draws it shows an obvious placeholder instead of nothing or a crash.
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
