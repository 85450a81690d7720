#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/object/Ref.hpp"
#include "engine/render/Rgba.hpp"

namespace eng {
class ArtLibrary;
class Engine;
struct ArtRecipe;
}  // namespace eng

namespace quarn {

class WorldCustomizer;

// Carries the day cycle's palette into everything drawn from the art. The atlases are rasterised once
// with the art's own palette (the day keyframe's colours); each frame this works out, for every
// palette entry, how far the blended palette has moved it, and a sprite is tinted by the entries its
// recipe is painted with, weighted by how much of the sprite each covers. So at night a wall takes the
// night palette's wall stone, a block its block colours, and colours the palette does not hold (a
// character's skin and dress) stay as drawn. Without a day cycle nothing is tinted.
class PaletteShade {
 public:
  static constexpr int Entries = 32;
  static constexpr int MaxInks = 6;  // the entries that cover most of a sprite

  explicit PaletteShade(eng::Engine& engine);
  PaletteShade(const PaletteShade&) = delete;
  PaletteShade& operator=(const PaletteShade&) = delete;

  // How much each entry of a recipe built for `bank` covers, by the area of its layers; entries
  // beyond the table and colours the palette does not hold (named and literal inks) count as `other`.
  struct Inks {
    std::array<uint8_t, MaxInks> entry{};
    std::array<float, MaxInks> weight{};
    int count = 0;
    float other = 0;
  };
  static Inks InksOf(const eng::ArtRecipe& recipe, int bank, int variant);

  // Takes the blended palette of `cycle` (null: no tint) against the art's own colours, and the inks of
  // every sprite when the art was built again since.
  void Update(const WorldCustomizer* cycle, const eng::ArtLibrary& art);
  // The multiply tint of one sprite, white when nothing changed.
  eng::Rgba Of(int sprite) const;
  // The multiply tint of one palette entry.
  eng::Rgba OfEntry(int entry) const;
  bool Active() const { return active_; }

 private:
  void Frame();
  const WorldCustomizer* Find();

  eng::Engine& engine_;
  std::array<std::array<float, 3>, Entries> ratio_{};
  std::vector<Inks> sprites_;
  uint64_t builtFrom_ = 0;
  bool active_ = false;
  eng::Ref<WorldCustomizer> found_;
  uint64_t lastSearch_ = 0;
};

}  // namespace quarn
