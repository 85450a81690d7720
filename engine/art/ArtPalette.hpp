#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/object/TypeInfo.hpp"
#include "engine/render/Rgba.hpp"

namespace eng {

// The colours recipes draw with: an indexed table (banks of entries, a recipe's index i built for
// bank b takes entry b + i) and named swatches (sets of named colours, e.g. one per character).
class ArtPalette {
 public:
  using Swatch = std::map<std::string, Rgba>;

  ArtPalette();

  // {"entries": ["#RRGGBB", ...], "swatches": {"Name": {"role": "#RRGGBB"}}}. Bad entries are logged
  // with the file and keep the built-in colour; false when the document is unusable.
  bool Load(const Json& doc, const std::string& file);

  // A magenta that no recipe uses stands for anything missing, so gaps show at a glance.
  static constexpr Rgba kMissing{255, 0, 255, 255};

  Rgba Entry(int index, int bank) const;
  const Swatch* FindSwatch(const std::string& name) const;
  int Size() const { return int(entries_.size()); }
  void SetEntry(int index, Rgba c);
  void SetSwatch(const std::string& name, Swatch s) { swatches_[name] = std::move(s); }

  // "#RRGGBB" or "#RRGGBBAA".
  static bool ParseHex(const std::string& text, Rgba& out);

 private:
  std::vector<Rgba> entries_;
  std::map<std::string, Swatch> swatches_;
};

}  // namespace eng
