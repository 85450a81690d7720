#pragma once
#include <array>
#include <string>

#include "engine/object/Component.hpp"

namespace quarn {

class TileMap;

// Fills the free interior cells of chosen rows of a placed section with a weighted mix of blocks, never
// opening a tall empty shaft and never leaving a row without a breakable block.
class SectionRandomize : public eng::ComponentOf<SectionRandomize> {
 public:
  bool RandomizeFirst = false;
  bool RandomizeMid = false;
  bool RandomizeLast = true;
  bool AllowLastUnbreakables = true;
  bool FillLast = false;

  // Shafts of this many non-hermetic cells or more are closed with a block.
  static constexpr int MaxEmptyHeight = 7;

  void Randomize(float emptyWeight) { Randomize(emptyWeight, AllowLastUnbreakables); }
  // The same with the last row's steel allowed or not, whatever the section's own setting.
  void Randomize(float emptyWeight, bool allowLastUnbreakables);

  // Cells from (x, y) upward, following the section chain, until a hermetic tile; at most 11.
  static int EmptyHeight(const TileMap& map, int x, int y);

  static void Describe(eng::TypeBuilder<SectionRandomize>& t);

 private:
  struct CubeWeight {
    const char* Name;
    float Weight;
  };
  void RandomizeRow(TileMap& map, int row, bool fill, bool allowUnbreakable, float emptyWeight);

  std::array<CubeWeight, 6> weights_{};
};

}  // namespace quarn
