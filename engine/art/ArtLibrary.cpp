/*
 * Collects art recipes, turns each into sprite images, packs those into atlas pages and answers
 * lookups by sprite id. Recipes come first, then Build, then Upload, since each step reads what
 * the one before left behind. Adding a recipe only clears the built flag: lookups keep answering
 * from the last build until Build runs again. Sprite ids are positions in the sprite list, so a
 * rebuild can renumber them.
 */
#include "engine/art/ArtLibrary.hpp"

#include <algorithm>
#include <numeric>

#include "engine/art/ArtRecipeParser.hpp"
#include "engine/art/AtlasPacker.hpp"
#include "engine/art/SpriteRasterizer.hpp"
#include "engine/assets/AssetDb.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/IRenderOut.hpp"

namespace eng {

namespace {
constexpr const char* kFallbackName = "__fallback";

// Copies a sprite into its page and repeats its edge texels into its half of the padding around it:
// a smooth (bilinear) sample at the sprite's rim then blends with its own edge instead of the
// transparent padding, so tiles drawn edge to edge show no seam between them.
void CopyExtruded(const RgbaImage& img, RgbaImage& page, int px, int py) {
  // Half the padding per sprite: with a padding of 2 each one paints a one-texel border, leaving
  // the other texel of the gap to its neighbour.
  const int pad = ArtLibrary::kPadding / 2;
  for (int y = -pad; y < img.height + pad; ++y) {
    const int ty = py + y;
    if (ty < 0 || ty >= page.height) continue;
    const int sy = std::clamp(y, 0, img.height - 1);
    for (int x = -pad; x < img.width + pad; ++x) {
      const int tx = px + x;
      if (tx < 0 || tx >= page.width) continue;
      // Clamping the source picks the nearest edge texel: x = -1 reads column 0 and x = width
      // reads column width - 1.
      page.Set(tx, ty, img.At(std::clamp(x, 0, img.width - 1), sy));
    }
  }
}
}  // namespace

// The placeholder must be the first recipe, because Build walks the recipes in order and id 0 is
// what failed lookups return.
ArtLibrary::ArtLibrary() {
  ArtRecipe fallback;
  fallback.name = kFallbackName;
  ArtRecipeParser::MakeFallback(fallback);
  recipes_.push_back(std::move(fallback));
}

// The separators keep neighbouring numbers apart: variant 1 with bank 12 and variant 11 with bank
// 2 would otherwise both end in "112".
std::string ArtLibrary::Key(std::string_view name, int variant, int bank, std::string_view swatch) {
  std::string key(name);
  key += '\x1f';
  key += std::to_string(variant);
  key += '\x1f';
  key += std::to_string(bank);
  key += '\x1f';
  key += swatch;
  return key;
}

void ArtLibrary::Load(AssetDb& assets, const std::string& folder) {
  const std::string palettePath = folder + "/palette.json";
  if (const Json* p = assets.Data(palettePath))
    palette_.Load(*p, palettePath);
  else
    Log::Warning("Art palette " + palettePath + " is missing; sprites use the built-in grey");
  const std::vector<std::string> files = assets.List(folder, ".json");
  for (const std::string& file : files) {
    // The palette lies in the same folder as the recipes and would otherwise be parsed as one.
    if (file == palettePath) continue;
    if (const Json* doc = assets.Data(file))
      AddRecipes(*doc, file);
    else
      ++problems_;
  }
}

// Adds to the running problem total but returns this document's share alone. Recipes the parser
// delivered are added even when it reported problems.
int ArtLibrary::AddRecipes(const Json& doc, const std::string& file) {
  std::vector<ArtRecipe> parsed;
  const int problems = ArtRecipeParser::Parse(doc, file, parsed);
  problems_ += problems;
  for (ArtRecipe& r : parsed) AddRecipe(std::move(r));
  return problems;
}

void ArtLibrary::AddRecipe(ArtRecipe recipe) {
  for (ArtRecipe& r : recipes_)
    if (r.name == recipe.name) {
      // Logged before the move, while the old recipe's file name is still there to report.
      // Overwriting in place keeps the recipe's position, and so the order of the sprites built
      // from it.
      Log::Warning("Art recipe \"" + recipe.name + "\" of " + recipe.file + " replaces the one of " + r.file);
      r = std::move(recipe);
      built_ = false;
      return;
    }
  recipes_.push_back(std::move(recipe));
  built_ = false;
}

const ArtRecipe* ArtLibrary::FindRecipe(std::string_view name) const {
  for (const ArtRecipe& r : recipes_)
    if (r.name == name) return &r;
  return nullptr;
}

void ArtLibrary::Build() {
  sprites_.clear();
  pages_.clear();
  textures_.clear();
  index_.clear();
  SpriteRasterizer raster(palette_);
  std::vector<RgbaImage> images;
  for (const ArtRecipe& r : recipes_) {
    std::vector<std::string> swatches = r.swatches;
    // One empty name makes the loop below run once for a recipe without swatches; an empty list
    // would build nothing.
    if (swatches.empty()) swatches.emplace_back();
    for (const std::string& swatch : swatches)
      for (int bank : r.banks)
        for (int v = 0; v < r.variants; ++v) {
          // Two swatches, two banks and three variants give 12 sprites.
          ArtSprite s;
          s.name = r.name;
          s.variant = v;
          s.bank = bank;
          s.swatch = swatch;
          s.size = r.size;
          s.fallback = r.fallback;
          ArtBuild build{v, bank, swatch};
          // Each pass appends one image and one sprite, so both lists share the same index, which
          // the packing below depends on.
          raster.Rasterize(r, build, images.emplace_back());
          sprites_.push_back(std::move(s));
        }
  }
  // Tallest first keeps the shelves full; the sort is stable, so the layout is reproducible.
  std::vector<size_t> order(sprites_.size());
  // Sorts indices instead of the sprites themselves, so ids stay in recipe order and the
  // placeholder keeps id 0.
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return images[a].height > images[b].height; });
  AtlasPacker packer(kPageSize, kPadding);
  for (size_t i : order) {
    AtlasPacker::Place place;
    if (!packer.Add(images[i].width, images[i].height, place)) {
      Log::Error("Art sprite \"" + sprites_[i].name +
                 "\" is larger than an atlas page; it shows the fallback");
      // Marks the sprite as unplaced for the index pass below.
      sprites_[i].page = -1;
      continue;
    }
    while (int(pages_.size()) <= place.page) pages_.emplace_back().Resize(kPageSize, kPageSize);
    RgbaImage& page = pages_[size_t(place.page)];
    CopyExtruded(images[i], page, place.x, place.y);
    sprites_[i].page = place.page;
    // The rectangle covers the sprite alone, without its repeated border.
    sprites_[i].rect = {place.x, place.y, images[i].width, images[i].height};
  }
  // Runs after all packing, because the placeholder's own place is unknown until its turn in the
  // height order has come.
  for (int i = 0; i < int(sprites_.size()); ++i) {
    ArtSprite& s = sprites_[size_t(i)];
    index_[Key(s.name, s.variant, s.bank, s.swatch)] = i;
    if (s.page < 0) {  // keeps its name, shows the placeholder
      s.page = sprites_[0].page;
      s.rect = sprites_[0].rect;
      s.fallback = true;
    }
  }
  built_ = true;
  ++buildCount_;
}

int ArtLibrary::Find(std::string_view name, int variant, int bank, std::string_view swatch) const {
  auto it = index_.find(Key(name, variant, bank, swatch));
  return it == index_.end() ? -1 : it->second;
}

int ArtLibrary::FindOrFallback(std::string_view name, int variant, int bank, std::string_view swatch) const {
  const int id = Find(name, variant, bank, swatch);
  return id >= 0 ? id : 0;
}

// Reads the recipe, not the built sprites, so it also answers before Build; an unknown name gives
// 0.
int ArtLibrary::VariantCount(std::string_view name) const {
  const ArtRecipe* r = FindRecipe(name);
  return r ? r->variants : 0;
}

// Copies row by row at four bytes per texel: a sprite at (10, 2) on a 1024-wide page starts at
// byte (2 * 1024 + 10) * 4 = 8232. The id must be valid, as it is not checked here.
void ArtLibrary::CopySprite(int id, RgbaImage& out) const {
  const ArtSprite& s = Sprite(id);
  const RgbaImage& page = pages_[size_t(s.page)];
  out.Resize(s.rect.w, s.rect.h);
  for (int y = 0; y < s.rect.h; ++y)
    std::copy_n(&page.pixels[(size_t(s.rect.y + y) * size_t(page.width) + size_t(s.rect.x)) * 4],
                size_t(s.rect.w) * 4, &out.pixels[size_t(y) * size_t(s.rect.w) * 4]);
}

void ArtLibrary::Upload(IRenderOut& out) {
  textures_.clear();
  for (const RgbaImage& page : pages_) {
    const TextureId id = out.CreateTexture(page.width, page.height, page.pixels.data());
    if (id == 0) Log::Error("An art atlas page could not become a texture; its sprites stay undrawn");
    out.SetTextureSmooth(id, true);
    // A failed page is stored as 0 too, so that positions in this list keep matching page numbers.
    textures_.push_back(id);
  }
}

// Gives 0 for a page out of range, which includes every page between a Build and the next Upload.
TextureId ArtLibrary::PageTexture(int page) const {
  return page >= 0 && size_t(page) < textures_.size() ? textures_[size_t(page)] : 0;
}

bool ArtLibrary::WritePages(IRenderOut& out, const std::string& folder) const {
  bool ok = true;
  for (size_t i = 0; i < pages_.size(); ++i) {
    const std::string path = folder + "/atlas" + std::to_string(i) + ".png";
    if (!out.WriteImage(path, pages_[i].width, pages_[i].height, pages_[i].pixels.data())) {
      Log::Warning("Art atlas page could not be written: " + path);
      // Goes on with the remaining pages; one failure is enough to make the result false.
      ok = false;
    }
  }
  return ok;
}

}  // namespace eng
