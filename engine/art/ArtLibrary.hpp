#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/art/ArtPalette.hpp"
#include "engine/art/ArtRecipe.hpp"
#include "engine/art/RgbaImage.hpp"
#include "engine/render/DrawList.hpp"

namespace eng {

class AssetDb;
class Engine;
class IRenderOut;

// One built sprite: where it sits in which atlas page and how large it is in world units.
struct ArtSprite {
  std::string name;
  int variant = 0;
  int bank = 0;
  std::string swatch;
  int page = 0;
  TexRect rect;
  Vec2 size{1, 1};
  bool fallback = false;
};

// The art of a content folder: the palette, every recipe, and the atlas pages they are rasterised
// into at load (64 texels per unit, fixed seeds: the same content always gives the same pixels).
// Sprite 0 is always the fallback placeholder; unknown names resolve to it through FindOrFallback.
// Pages go to a picture output as textures with Upload, once per output.
class ArtLibrary {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kPadding = 2;

  ArtLibrary();
  explicit ArtLibrary(Engine&) : ArtLibrary() {}

  // "<folder>/palette.json" and every other JSON file of the folder as recipes, in name order. Missing
  // or broken files are logged; what loads still builds.
  void Load(AssetDb& assets, const std::string& folder = "art");
  void SetPalette(const ArtPalette& palette) { palette_ = palette; }
  const ArtPalette& Palette() const { return palette_; }
  // Returns the number of problems in the document.
  int AddRecipes(const Json& doc, const std::string& file);
  void AddRecipe(ArtRecipe recipe);
  const std::vector<ArtRecipe>& Recipes() const { return recipes_; }
  const ArtRecipe* FindRecipe(std::string_view name) const;
  int Problems() const { return problems_; }

  // Rasterises every recipe in each of its builds (variants x banks x swatches) and packs the pages.
  // Textures of an earlier build are forgotten (upload again).
  void Build();
  bool Built() const { return built_; }
  // Counts builds, so an output knows its pages are out of date.
  uint64_t BuildCount() const { return buildCount_; }

  // -1 when there is no such sprite.
  int Find(std::string_view name, int variant = 0, int bank = 0, std::string_view swatch = {}) const;
  int FindOrFallback(std::string_view name, int variant = 0, int bank = 0,
                     std::string_view swatch = {}) const;
  int VariantCount(std::string_view name) const;
  const ArtSprite& Sprite(int id) const { return sprites_[size_t(id)]; }
  int SpriteCount() const { return int(sprites_.size()); }
  const RgbaImage& Page(int page) const { return pages_[size_t(page)]; }
  int PageCount() const { return int(pages_.size()); }
  // A sprite's pixels copied out of its page.
  void CopySprite(int id, RgbaImage& out) const;

  void Upload(IRenderOut& out);
  TextureId PageTexture(int page) const;
  bool Uploaded() const { return !textures_.empty(); }
  // Debug aid: every page as "<folder>/atlas<N>.png" through the output's image writer.
  bool WritePages(IRenderOut& out, const std::string& folder) const;

 private:
  static std::string Key(std::string_view name, int variant, int bank, std::string_view swatch);

  ArtPalette palette_;
  std::vector<ArtRecipe> recipes_;
  std::vector<ArtSprite> sprites_;
  std::vector<RgbaImage> pages_;
  std::vector<TextureId> textures_;
  std::unordered_map<std::string, int> index_;
  int problems_ = 0;
  bool built_ = false;
  uint64_t buildCount_ = 0;
};

}  // namespace eng
